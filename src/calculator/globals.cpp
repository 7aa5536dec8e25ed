/*
 * Holds the state shared by the three windows and takes it through its life: InitGlobals fills the
 * field list, ReleaseGlobals empties the texts and the list, and ResetGlobalsForTest also puts the
 * numbers back to zero.
 */
#include "calculator/globals.h"

std::string CurrentKind;
std::int32_t CurrentThreshold = 0;
std::string CurrentMode;
double TaxableAmount = 0.0;
std::int32_t WorkThreshold = 0;
double BracketRate = 0.0;
double BracketQuickDeduction = 0.0;
std::int32_t PadCounter = 0;
std::int32_t InputEdited = 0;
std::string KeyText;
std::int32_t CaretPos = 0;
std::int32_t CapturedSelStart = 0;
std::int32_t CapturedSelLength = 0;
std::int32_t BurdenToggle = 0;
std::int32_t OpDivide = 0;
std::int32_t OpAdd = 0;
std::int32_t OpSubtract = 0;
std::int32_t OpMultiply = 0;
std::int32_t OpPercent = 0;
double Accumulator = 0.0;
std::int32_t DotBlinkPhase = 0;
std::int32_t LampBlinkPhase = 0;
std::int32_t LastBatchRow = 0;
std::string BatchFilePath;
std::vector<FieldInf> BatchFieldList;

void InitGlobals() { BatchFieldList.assign(6, FieldInf{"", 0, 20}); }

void ReleaseGlobals() {
    CurrentKind.clear();
    CurrentMode.clear();
    KeyText.clear();
    BatchFilePath.clear();
    BatchFieldList.clear();
    // Clearing a vector keeps its capacity; this asks for that memory to be given back.
    BatchFieldList.shrink_to_fit();
}

void ResetGlobalsForTest() {
    // Leaves BatchFieldList empty, not at its six records, so InitGlobals has to run again before
    // code that relies on them.
    ReleaseGlobals();
    CurrentThreshold = 0;
    TaxableAmount = 0.0;
    WorkThreshold = 0;
    BracketRate = 0.0;
    BracketQuickDeduction = 0.0;
    PadCounter = 0;
    InputEdited = 0;
    CaretPos = 0;
    CapturedSelStart = 0;
    CapturedSelLength = 0;
    BurdenToggle = 0;
    OpDivide = OpAdd = OpSubtract = OpMultiply = OpPercent = 0;
    Accumulator = 0.0;
    DotBlinkPhase = 0;
    LampBlinkPhase = 0;
    LastBatchRow = 0;
}
