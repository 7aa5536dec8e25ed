#pragma once
// The calculator window's state: its globals, in the order of their declaration. Texts are UTF-8;
// a text global owns its text. All start at zero or empty; OnCalculatorCreated gives CurrentKind,
// CurrentMode and CaretPos their first values, and the program's exit routine releases the texts.

#include <cstdint>
#include <string>

extern std::string CurrentKind;        // "薪金收入", "劳务费" or "稿费"
extern std::int32_t CurrentThreshold;  // threshold quoted by the last below-threshold warning
extern std::string CurrentMode;        // "税前" or "税后"
extern double TaxableAmount;           // working values of one computation
extern std::int32_t WorkThreshold;
extern double BracketRate;
extern double BracketQuickDeduction;
extern std::int32_t PadCounter;   // blanks added by the display alignment
extern std::int32_t InputEdited;  // 0: the next entry key starts a new number
extern std::string KeyText;       // text of the entry key being handled
extern std::int32_t CaretPos;     // caret position the income box restores
extern std::int32_t CapturedSelStart;
extern std::int32_t CapturedSelLength;
extern std::int32_t BurdenToggle;  // 0 self-borne, 1 employer-borne
extern std::int32_t OpDivide;      // pending operator of the four-function calculator
extern std::int32_t OpAdd;
extern std::int32_t OpSubtract;
extern std::int32_t OpMultiply;
extern std::int32_t OpPercent;
extern double Accumulator;
extern std::int32_t DotBlinkPhase;
extern std::int32_t LampBlinkPhase;
