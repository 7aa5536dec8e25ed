#pragma once
// The program's shared state: every global of the three windows, in the order of its declaration.
// Texts are UTF-8; a text global owns its text. All start at zero or empty; the calculator's
// creation handler gives CurrentKind, CurrentMode and CaretPos their first values.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tabledb/tabledb.h"

extern std::string CurrentKind;            // "薪金收入", "劳务费" or "稿费"
extern std::int32_t CurrentThreshold;      // threshold quoted by the last below-threshold warning
extern std::string CurrentMode;            // "税前" or "税后"
extern double TaxableAmount;               // working values of one computation
extern std::int32_t WorkThreshold;
extern double BracketRate;
extern double BracketQuickDeduction;
extern std::int32_t PadCounter;            // blanks added by the display alignment
extern std::int32_t InputEdited;           // 0: the next entry key starts a new number
extern std::string KeyText;                // text of the entry key being handled
extern std::int32_t CaretPos;              // caret position the income box restores
extern std::int32_t CapturedSelStart;
extern std::int32_t CapturedSelLength;
extern std::int32_t BurdenToggle;          // 0 self-borne, 1 employer-borne
extern std::int32_t OpDivide;              // pending operator of the four-function calculator
extern std::int32_t OpAdd;
extern std::int32_t OpSubtract;
extern std::int32_t OpMultiply;
extern std::int32_t OpPercent;
extern double Accumulator;
extern std::int32_t DotBlinkPhase;
extern std::int32_t LampBlinkPhase;
extern std::int32_t LastBatchRow;          // serial number of the last batch row with an amount
extern std::string BatchFilePath;          // list file of the last confirmed file dialog
extern std::vector<FieldInf> BatchFieldList;  // fields of a new batch list file

// Allocates BatchFieldList: six records with an empty name, type 0 and length 20.
void InitGlobals();
// Releases the texts and the field list; the program's exit routine.
void ReleaseGlobals();

// Every global back to its start value, for tests that start the program more than once.
void ResetGlobalsForTest();
