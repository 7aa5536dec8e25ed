// The income box as the user types into it: the caret behind the size marker, and the placeholder
// kept under a digit of the numeric keypad, drawn on one line like any other text.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "calculator_fixture.h"
#include "platform/controls/edit_box.h"
#include "platform/runtime/properties.h"
#include "support/widgets.h"

namespace {

EditBox* Box() {
    return Widget<EditBox>("CalculatorWindow", "编辑框1");
}

// The box as the user sees it from the start of its text, without the caret.
QImage BoxImage() {
    Box()->clearFocus();
    Box()->horizontalScrollBar()->setValue(0);
    return Box()->grab().toImage();
}

}  // namespace

using IncomeBox = CalculatorTest;

// Typed or pasted, an amount past the limit becomes the marker with the caret behind it: what
// follows is typed after the marker, and the box still reads as the marker does.
TEST_F(IncomeBox, TypingOnPastTheLimitGoesBehindTheMarker) {
    Type("12345678901");
    EXPECT_EQ(BoxText(), "数值过大");
    EXPECT_EQ(GetSelectionStart(kBox), 8);
    Type("2");
    EXPECT_EQ(BoxText(), "数值过大2");
    Press("计算");
    const std::string belowThreshold = " 收入数低于5000, 无需上税! . . . ";
    EXPECT_EQ(Balloon().text, belowThreshold);
    EXPECT_EQ(DisplayText(), "");

    // The marker alone gives the same warning.
    SetContent(kBox, "数值过大");
    Press("8000 计算");
    ASSERT_NE(DisplayText(), "");
    SetContent(kBox, "数值过大");
    Press("计算");
    EXPECT_EQ(Balloon().text, belowThreshold);
    EXPECT_EQ(DisplayText(), "");

    SetContent(kBox, "1");
    TypeKey(Qt::Key_End);
    QApplication::clipboard()->setText("99999999999");
    TypeKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(BoxText(), "数值过大");
    EXPECT_EQ(GetSelectionStart(kBox), 8);
    Type("7");
    EXPECT_EQ(BoxText(), "数值过大7");
}

// The keypad's 5 goes in before the placeholder, which stays; the box, now single-line, shows
// the whole text on one line, its line break as a blank.
TEST_F(IncomeBox, KeypadDigitOverThePlaceholderShowsOnOneLine) {
    ASSERT_EQ(BoxText(), kPrompt);
    Box()->setFocus();
    TypeKey(Qt::Key_5, Qt::KeypadModifier);
    ASSERT_EQ(BoxText(), std::string("5") + kPrompt);
    EXPECT_FALSE(IsMultiLine(kBox));
    EXPECT_EQ(GetSelectionStart(kBox), 1);
    SetSelectionStart(kBox, 1000);
    EXPECT_EQ(GetSelectionStart(kBox), 65);  // the line break still counts as CR LF
    SetSelectionStart(kBox, 1);

    const QTextDocument* document = Box()->document();
    ASSERT_EQ(document->blockCount(), 1);
    EXPECT_EQ(document->firstBlock().layout()->lineCount(), 1);
    const QImage typed = BoxImage();

    // The same text with a blank in place of the line break, written as any other amount.
    SetContent(kBox, "5在这里输入个人所得收入 Enter the income of personal income here");
    SetSelectionStart(kBox, 1);
    const QImage ordinary = BoxImage();
    EXPECT_EQ(document->firstBlock().layout()->lineCount(), 1);
    EXPECT_TRUE(typed == ordinary) << "the box draws the text unlike a text of one line";
}
