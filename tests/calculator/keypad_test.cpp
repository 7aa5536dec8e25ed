// The entry keys, the delete key and the income box: typing, clicking and the size marker.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "calculator/calculator_globals.h"
#include "calculator_fixture.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "support/widgets.h"

namespace {

void ExpectNumberLook() {
    EXPECT_EQ(GetAlignment(kBox), 2);
    EXPECT_EQ(GetTextColor(kBox), 0u);
    EXPECT_FALSE(IsMultiLine(kBox));
    EXPECT_EQ(GetFontSize(kBox), 16);
}

// Puts the caret at a byte position by the keyboard, as a user would.
void CaretTo(int position) {
    TypeKey(Qt::Key_Home);
    for (int i = 0; i < position; ++i) TypeKey(Qt::Key_Right);
}

}  // namespace

using Keypad = CalculatorTest;

TEST_F(Keypad, FirstKeyAfterStartUpReplacesThePlaceholder) {
    ASSERT_EQ(BoxText(), kPrompt);
    Press("7");
    EXPECT_EQ(BoxText(), "7");
    EXPECT_EQ(GetSelectionStart(kBox), 1);
    EXPECT_EQ(CaretPos, 2);
    ExpectNumberLook();
}

TEST_F(Keypad, KeySequences) {
    const struct {
        std::string keys;
        std::string box;
    } cases[] = {
        {"2 00 5", "2005"},
        {"5 00 00", "50000"},
        {"1 . . 5", "1..5"},
        {"0 0 7", "007"},
        {"1999999998", "1999999998"},
        {"1999999999", "数值过大"},
        {"2000000000", "数值过大"},
        {"2000000000 5", "5"},  // the marker counts as an empty box
        {"123 <", "12"},
        {"1 < < <", ""},
        {"2000000000 <", "数值过"},  // the last character goes whole, never half of it
        {"8000 计算 3", "3"},        // a result: the next key starts a new number
        {"8000 计算 < 5", "5"},      // the delete key does not change that
        {"8000 计算 <", "800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Press("C");
        Press(c.keys);
        EXPECT_EQ(BoxText(), c.box);
    }
}

TEST_F(Keypad, TenthKeyOfTwoThousandMillionShowsTheMarker) {
    Press("200000000");
    EXPECT_EQ(BoxText(), "200000000");
    Press("0");
    EXPECT_EQ(BoxText(), "数值过大");
    Press("计算");  // it reads as 0
    EXPECT_EQ(Balloon().text, " 收入数低于5000, 无需上税! . . . ");
}

TEST_F(Keypad, KeyReplacesTheSelectionOrGoesInAtTheCaret) {
    Press("123456");
    CaretTo(2);
    for (int i = 0; i < 3; ++i) TypeKey(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(GetSelectionStart(kBox), 2);
    ASSERT_EQ(GetSelectionLength(kBox), 3);
    Press("9");
    EXPECT_EQ(BoxText(), "1296");
    EXPECT_EQ(GetSelectionLength(kBox), 0);

    Press("C 1234");
    ClickBox();
    CaretTo(1);
    Press("9");
    EXPECT_EQ(BoxText(), "19234");
    EXPECT_EQ(GetSelectionStart(kBox), 5);  // at CaretPos, here the end

    // At the start of a 25-byte text only the 20 bytes after the caret are kept.
    const std::string longText = "1.23456789012345678901234";
    Press("C " + longText);
    ASSERT_EQ(BoxText(), longText);
    CaretTo(0);
    Press("1");
    EXPECT_EQ(BoxText(), "1" + longText.substr(0, 20));

    // After a computation the key replaces the amount, whatever is selected.
    Press("C 8000 计算");
    CaretTo(1);
    TypeKey(Qt::Key_Right, Qt::ShiftModifier);
    Press("3");
    EXPECT_EQ(BoxText(), "3");
}

TEST_F(Keypad, DeleteKeyTakesTheLastCharacterWhereverTheCaretIs) {
    Press("123");
    CaretTo(0);
    Press("<");
    EXPECT_EQ(BoxText(), "12");
    EXPECT_EQ(InputEdited, 1);

    Press("C <");
    EXPECT_EQ(BoxText(), "");
}

TEST_F(Keypad, DeleteKeyOnThePlaceholderEmptiesTheBox) {
    Press("<");
    EXPECT_EQ(BoxText(), "");
    ExpectNumberLook();
}

// Only a digit of the main keyboard removes the placeholder before it goes in. The first case
// meets the box as start-up leaves it, in the placeholder's look.
TEST_F(Keypad, KeyboardDigitsRemoveThePlaceholderOtherKeysDoNot) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool removes;
    } cases[] = {
        {Qt::Key_0, Qt::NoModifier, true},      {Qt::Key_9, Qt::NoModifier, true},
        {Qt::Key_5, Qt::KeypadModifier, false}, {Qt::Key_Minus, Qt::NoModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        if (BoxText() != kPrompt) SetContent(kBox, kPrompt);
        TypeKey(c.key, c.modifiers);
        if (c.removes) {
            EXPECT_EQ(BoxText(), QString(QChar(c.key)).toStdString());
            ExpectNumberLook();
        } else {
            EXPECT_NE(BoxText().find("在这里输入个人所得收入"), std::string::npos) << BoxText();
        }
    }
}

TEST_F(Keypad, ClickOnTheBoxOrTheDisplayRemovesThePlaceholder) {
    ClickBox();
    EXPECT_EQ(BoxText(), "");

    Press("5");
    TypeKey(Qt::Key_Home);
    QTest::mouseClick(Widget("CalculatorWindow", "标签1"), Qt::LeftButton);
    EXPECT_EQ(BoxText(), "5");
    EXPECT_EQ(GetSelectionStart(kBox), 1);
}

TEST_F(Keypad, ClickOnTheDisplayGivesTheBoxTheFocusAndTheNumberLook) {
    Widget("CalculatorWindow", "编辑框1")->clearFocus();
    ASSERT_NE(GetFocusControl().name, "编辑框1");
    QTest::mouseClick(Widget("CalculatorWindow", "标签1"), Qt::LeftButton);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(GetFocusControl().name, "编辑框1");
    ExpectNumberLook();
}

// Typed and pasted text leaves the caret where the box put it, so characters typed one after
// another stay in the order typed, also in the middle of the text.
TEST_F(Keypad, TypingKeepsItsOwnCaret) {
    Type("123");
    EXPECT_EQ(BoxText(), "123");
    CaretTo(1);
    Type("98");
    EXPECT_EQ(BoxText(), "19823");
    EXPECT_EQ(GetSelectionStart(kBox), 3);

    QApplication::clipboard()->setText("4.5");
    TypeKey(Qt::Key_End);
    CaretTo(2);
    TypeKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(BoxText(), "194.5823");
    EXPECT_EQ(GetSelectionStart(kBox), 5);
}

TEST_F(Keypad, TypedOrPastedAmountOfMaxIncomeShowsTheMarker) {
    Type("1999999999");
    EXPECT_EQ(BoxText(), "数值过大");
    Press("5");
    EXPECT_EQ(BoxText(), "5");

    QApplication::clipboard()->setText("3000000000");
    TypeKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(BoxText(), "数值过大");
}
