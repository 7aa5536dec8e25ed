/*
 * Gives the calculator's shared state its storage. The zero start values carry meaning:
 * BurdenToggle begins as self-borne, no operator is pending, and InputEdited makes the first entry
 * key empty the income box.
 */
#include "calculator/calculator_globals.h"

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
