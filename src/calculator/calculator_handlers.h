#pragma once
// Handlers of CalculatorWindow for the computation, the kind and mode choice, the indicators,
// the keypad and income box, the four-function calculator and the help balloon.
//
// Data flow: the entry keys and typing fill the income box 编辑框1; ComputePersonTax reads it,
// reads the rate database and writes the result display 标签1 (or pops a warning balloon). Every
// change of kind or mode, and the equals key, computes again at once.

#include <string>

// The computation and its display.
void ComputePersonTax();
void ShowTaxResult(const std::string& label, double amount, double tax);

// Income kind, burden mode and the blinking dot and lamp.
void SelectWages();
void SelectLabourFee();
void SelectRoyalties();
void OnWagesCaptionClick();
void OnLabourCaptionClick();
void OnRoyaltiesCaptionClick();
void ResetKindSelectors();
void OnBurdenBarClick();
void OnBlinkTimerTick();

// Keypad and income box.
void OnKey0Click();
void OnKey1Click();
void OnKey2Click();
void OnKey3Click();
void OnKey4Click();
void OnKey5Click();
void OnKey6Click();
void OnKey7Click();
void OnKey8Click();
void OnKey9Click();
void OnKey00Click();
void OnKeyPointClick();
void InsertKeyText();
void OnKeyDeleteClick();
void OnInputKeyDown(int keyCode, int shift);
void OnInputLeftDown(int x, int y, int keyState);
void OnInputTextChanged();
void OnResultLabelLeftDown(int x, int y, int keyState);

// Four-function calculator.
void OnKeyPlusClick();
void OnKeyMinusClick();
void OnKeyMultiplyClick();
void OnKeyDivideClick();
void OnKeyPercentClick();
void OnKeyEqualsClick();
void OnKeyClearClick();

// Help balloon.
extern const std::string HelpText;
void OnHelpKeyClick();

// Writes the Content of the income box as the system does: the change handler then puts the
// caret at CaretPos. A change the user types or pastes leaves the caret where the box put it.
void WriteInputContent(const std::string& text);
