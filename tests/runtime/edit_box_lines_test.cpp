// Line breaks in a single-line edit box: the text keeps them, the box shows them as blanks on one
// line, and switching between single and multi-line keeps the text and the selection.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "platform/controls/edit_box.h"
#include "support/widgets.h"
#include "test_windows.h"

namespace {

int ShownLines(const Control& control) {
    return ControlAs<EditBox>(control)->document()->blockCount();
}

}  // namespace

using EditBoxLines = RuntimeTest;

TEST_F(EditBoxLines, SingleLineBoxKeepsLineBreaksOnOneLine) {
    SetContent(kLineEdit, "12\r\n34");
    EXPECT_EQ(GetContent(kLineEdit), "12\r\n34");
    EXPECT_EQ(ShownLines(kLineEdit), 1);
    SetSelectionStart(kLineEdit, 1000);
    EXPECT_EQ(GetSelectionStart(kLineEdit), 6);

    // Typed right behind the break, a digit is a digit; Backspace then takes the break whole.
    auto* box = Widget<EditBox>("TestMain", "编辑框2");
    SetSelectionStart(kLineEdit, 4);
    QTest::keyClicks(box, "5");
    EXPECT_EQ(GetContent(kLineEdit), "12\r\n534");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(GetContent(kLineEdit), "1234");

    SetContent(kLineEdit, "1\r\n2");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\n2");
}

TEST_F(EditBoxLines, SwitchingLinesKeepsTextAndSelection) {
    ASSERT_EQ(ShownLines(kEdit), 2);
    SetSelectionStart(kEdit, 6);  // after 在这里, before the break
    SetMultiLine(kEdit, false);
    EXPECT_EQ(GetContent(kEdit), "在这里\r\n输入");
    EXPECT_EQ(ShownLines(kEdit), 1);
    EXPECT_EQ(GetSelectionStart(kEdit), 6);
    SetMultiLine(kEdit, true);
    EXPECT_EQ(GetContent(kEdit), "在这里\r\n输入");
    EXPECT_EQ(ShownLines(kEdit), 2);
    EXPECT_EQ(GetSelectionStart(kEdit), 6);
}
