#pragma once
// The calculator window started as the program starts it, in a fresh program folder with the
// default rate database, and the user's actions on it: key clicks by name, typing in the income
// box, and what the user sees.

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/properties.h"
#include "support/program_test.h"

inline const Control kWindow{"CalculatorWindow", ""};
inline const Control kBox{"CalculatorWindow", "编辑框1"};
inline const Control kDisplay{"CalculatorWindow", "标签1"};
inline const Control kBalloon{"CalculatorWindow", "气球提示框1"};
inline const Control kBurdenBar{"CalculatorWindow", "图形按钮1"};
inline const Control kDot{"CalculatorWindow", "图片框1"};

inline constexpr const char* kPrompt =
    "在这里输入个人所得收入\r\nEnter the income of personal income here";
inline constexpr const char* kEmptyBoxWarning = " 请在这里输入个人所得收入! . . . ";

// A click of the user on a control of the calculator.
void Click(const std::string& control);

// Clicks keypad keys, given as blank-separated tokens: a number stands for its digit and point
// keys one by one, "00" for the double-zero key, and . + - * / % = C < for the point, operator,
// equals, clear and delete keys; "计算" for the calculate key.
void Press(const std::string& keys);

// A click of the user into the income box.
void ClickBox();

// Typing in the income box: each key goes to the box as a key press of the user.
void Type(const QString& text);
void TypeKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

std::string BoxText();
std::string DisplayText();
BalloonState Balloon();
// The balloon shows with its pointer ending on the screen point and its body above the point,
// reaching out to the left of it.
void ExpectBalloonPointsAt(int x, int y);
std::string Picture(const std::string& pictureButton);

using CalculatorTest = ProgramTest<>;
