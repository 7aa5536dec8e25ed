// The edit box contract the handlers rely on: one TextChanged per write, at once, also for an
// unchanged text; byte-based selection; the keyboard filter; KeyDown and LeftDown before the box
// acts.

#include "platform/controls/edit_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "support/widgets.h"
#include "test_windows.h"

using ::testing::ElementsAre;

using EditBoxTest = RuntimeTest;

// The caret position 1000 lies past the end and is cut to it, so reading it back gives the length
// of the whole text in bytes.
TEST_F(EditBoxTest, TemplateTextReadsWithCrLfAndCountsItsBytes) {
    EXPECT_EQ(GetContent(kEdit), "在这里\r\n输入");
    SetSelectionStart(kEdit, 1000);
    EXPECT_EQ(GetSelectionStart(kEdit), 12);  // 6 + CR LF + 4
}

TEST_F(EditBoxTest, EveryWriteRaisesTextChangedOnceAndAtOnce) {
    SetContent(kEdit, "12");
    ASSERT_THAT(events.entries, ElementsAre("TextChanged:12"));
    SetContent(kEdit, "12");  // unchanged text
    EXPECT_THAT(events.entries, ElementsAre("TextChanged:12", "TextChanged:12"));
    SetContent(kEdit, "");
    EXPECT_EQ(events.entries.back(), "TextChanged:");
    EXPECT_EQ(events.entries.size(), 3u);
}

// OnEditTextChanged logs first and then replaces "9999", so the outer change stands before the
// nested one. The box already holds the replacement when the outer SetContent returns.
TEST_F(EditBoxTest, NestedWriteOfTheHandlerHasRunWhenTheWriteReturns) {
    SetContent(kEdit, "9999");
    EXPECT_THAT(events.entries, ElementsAre("TextChanged:9999", "TextChanged:数值过大"));
    EXPECT_EQ(GetContent(kEdit), "数值过大");
}

TEST_F(EditBoxTest, TypingIsFilteredAndEachAcceptedCharacterRaisesTextChanged) {
    SetContent(kEdit, "");
    // Emptying the box raised a TextChanged of its own, which must not count below.
    events.entries.clear();
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    // Of the eight characters typed, the filter drops a, the dot, b and the blank; 1, 2, - and 3
    // get in, which makes four changes.
    QTest::keyClicks(box, "1a.2-b 3");
    EXPECT_EQ(GetContent(kEdit), "12-3");
    int changes = 0;
    // The log also holds a KeyDown entry for the keys typed, so only entries that begin with the
    // prefix count; each comparison adds 0 or 1.
    for (const std::string& entry : events.entries) changes += entry.rfind("TextChanged:", 0) == 0;
    EXPECT_EQ(changes, 4);
    // Backspace is a control character and works as usual.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(GetContent(kEdit), "12-");
}

TEST_F(EditBoxTest, DeleteKeyWorksAsUsualAlsoWhenItCarriesTheDelCharacter) {
    SetContent(kEdit, "123");
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    box->setFocus();
    SetSelectionStart(kEdit, 0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(GetContent(kEdit), "23");
    // The X11 keyboard reports the Delete key with the text DEL (127).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    // The event is built by hand because its text matters here: a filter that judged the key by
    // its character would swallow it. The caret is still at 0, so "23" loses its 2.
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(GetContent(kEdit), "3");
}

// The dot that the filter drops when typed gets in when pasted, so a handler cannot count on
// digits alone. The whole paste arrives as one text in the last TextChanged.
TEST_F(EditBoxTest, PastedTextIsNotFiltered) {
    SetContent(kEdit, "");
    QApplication::clipboard()->setText("1.5元");
    QTest::keyClick(Widget<EditBox>("TestMain", "编辑框1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(GetContent(kEdit), "1.5元");
    EXPECT_EQ(events.entries.back(), "TextChanged:1.5元");
}

// Pasting differs from SetContent, which keeps line breaks in a single-line box. Nothing is
// written first, so the expected text relies on 编辑框2 starting out empty.
TEST_F(EditBoxTest, SingleLineBoxTakesPastedTextUpToTheFirstLineBreak) {
    QApplication::clipboard()->setText("123\r\n456");
    QTest::keyClick(Widget<EditBox>("TestMain", "编辑框2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(GetContent(kLineEdit), "123");
}

TEST_F(EditBoxTest, KeyDownComesBeforeTheBoxHandlesTheKey) {
    SetContent(kEdit, "12");
    events.entries.clear();
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    box->setFocus();
    SetSelectionStart(kEdit, 2);
    QTest::keyClick(box, Qt::Key_5);
    QTest::keyClick(box, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_A, Qt::ShiftModifier);
    // The last part of a KeyDown entry is the text before that key acts: 12 before the 5, 125
    // before the 7. The keypad 7 reports 103, not the code of the digit row. Holding Shift for the
    // A is a key press of its own, hence the entry with 16; the letter itself raises KeyDown, but
    // the filter drops it and no TextChanged follows.
    EXPECT_THAT(events.entries,
                ElementsAre("KeyDown:53:0:12", "TextChanged:125", "KeyDown:103:0:125",
                            "TextChanged:1257", "KeyDown:16:1:1257", "KeyDown:65:1:1257"));
}

TEST_F(EditBoxTest, LeftDownComesBeforeTheClickPlacesTheCaret) {
    SetContent(kEdit, "clear me");
    events.entries.clear();
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    // A Qt scroll area gets its mouse events on the viewport, so the click is sent there. The
    // handler still reads the old text, then empties the box before the caret is placed.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_THAT(events.entries, ElementsAre("LeftDown:1:clear me", "TextChanged:"));
    EXPECT_EQ(GetContent(kEdit), "");
}

// Positions and lengths are in GBK bytes. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct SelectionCase {
    const char* name;
    int start;
    int length;
    int expectedStart;
    int expectedLength;
};

class EditBoxSelectionTest : public RuntimeTest,
                             public ::testing::WithParamInterface<SelectionCase> {};

// The text "数值12" is 6 GBK bytes: 数 0-1, 值 2-3, 1 at 4, 2 at 5.
TEST_P(EditBoxSelectionTest, PositionsCountGbkBytes) {
    SetContent(kEdit, "数值12");
    SetSelection(kEdit, GetParam().start, GetParam().length);
    EXPECT_EQ(GetSelectionStart(kEdit), GetParam().expectedStart);
    EXPECT_EQ(GetSelectionLength(kEdit), GetParam().expectedLength);
}

// A start inside a character moves back to its first byte: 3 lies in 值, so the caret goes to 2. An
// end inside a character moves on to take it whole: 0 to 1 ends in 数, so the length becomes 2. An
// end past the text is cut: 4 + 10 = 14 becomes 6, which leaves 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxSelectionTest,
    ::testing::Values(SelectionCase{"CaretAfterChinese", 4, 0, 4, 0},
                      SelectionCase{"CaretInsideCharacterGoesBeforeIt", 3, 0, 2, 0},
                      SelectionCase{"CaretBeyondEndGoesToEnd", 40, 0, 6, 0},
                      SelectionCase{"SelectionOverAChineseCharacter", 2, 3, 2, 3},
                      SelectionCase{"SelectionEndInsideCharacterTakesIt", 0, 1, 0, 2},
                      SelectionCase{"SelectionClippedAtTheEnd", 4, 10, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBoxTest, SelectionStartWritePutsTheCaretWhereTypingGoesIn) {
    SetContent(kEdit, "数值12");
    // Byte 4 is right behind 值, so the 9 goes in before the 1 and the caret moves on one byte to
    // 5.
    SetSelectionStart(kEdit, 4);
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_9);
    EXPECT_EQ(GetContent(kEdit), "数值912");
    EXPECT_EQ(GetSelectionStart(kEdit), 5);
}

TEST_F(EditBoxTest, SelectionOfTheUserIsReadInBytes) {
    SetContent(kEdit, "一二三");
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    box->setFocus();
    SetSelectionStart(kEdit, 2);
    // One step to the right selects 二, a single character that counts as two bytes.
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(GetSelectionStart(kEdit), 2);
    EXPECT_EQ(GetSelectionLength(kEdit), 2);
}

TEST_F(EditBoxTest, LookPropertiesChangeNoTextAndRaiseNothing) {
    SetContent(kEdit, "12");
    events.entries.clear();
    SetAlignment(kEdit, 2);
    SetTextColor(kEdit, Rgb(0, 0, 0));
    SetMultiLine(kEdit, false);
    SetFontSize(kEdit, 16);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(GetContent(kEdit), "12");
    EXPECT_EQ(GetAlignment(kEdit), 2);
    EXPECT_EQ(GetTextColor(kEdit), Rgb(0, 0, 0));
    EXPECT_FALSE(IsMultiLine(kEdit));
    EXPECT_EQ(GetFontSize(kEdit), 16);
    // A single-line box ignores Enter.
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(GetContent(kEdit), "12");
}
