#pragma once
// The controls of CalculatorWindow that the computation, keypad and indicator handlers use, by
// their template names, and the fixed texts of the income box.

#include "platform/runtime/control.h"

inline const Control CalculatorWindow{"CalculatorWindow", ""};
inline const Control 编辑框1{"CalculatorWindow", "编辑框1"};
inline const Control 标签1{"CalculatorWindow", "标签1"};
inline const Control 气球提示框1{"CalculatorWindow", "气球提示框1"};
inline const Control 图形按钮1{"CalculatorWindow", "图形按钮1"};
inline const Control 图形按钮2{"CalculatorWindow", "图形按钮2"};
inline const Control 图形按钮3{"CalculatorWindow", "图形按钮3"};
inline const Control 图形按钮4{"CalculatorWindow", "图形按钮4"};
inline const Control 图形按钮5{"CalculatorWindow", "图形按钮5"};
inline const Control 图形按钮6{"CalculatorWindow", "图形按钮6"};
inline const Control 图形按钮7{"CalculatorWindow", "图形按钮7"};
inline const Control 图片框1{"CalculatorWindow", "图片框1"};

// The placeholder the income box shows from start-up until its first change.
inline constexpr const char* kInputPrompt =
    "在这里输入个人所得收入\r\nEnter the income of personal income here";
// Shown in the income box in place of an amount of MaxIncome or more.
inline constexpr const char* kSizeMarker = "数值过大";
inline constexpr double kMaxIncome = 1999999999;
