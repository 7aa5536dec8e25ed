// The allocation and release of the global state of the three windows.

#include "batch/batch_globals.h"
#include "calculator/calculator_globals.h"
#include "program/program.h"

void InitGlobals() {
    BatchFieldList.assign(6, FieldInf{"", 0, 20});
}

void ReleaseGlobals() {
    CurrentKind.clear();
    CurrentMode.clear();
    KeyText.clear();
    BatchFilePath.clear();
    BatchFieldList.clear();
    BatchFieldList.shrink_to_fit();
}

void ResetGlobalsForTest() {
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
