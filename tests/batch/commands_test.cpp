// The radios, the grid's key-up, the clipboard and selection commands, the pop-up menu, clearing
// and the side-bar caption pairs.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QProcess>
#include <QTest>

#include "batch_fixture.h"
#include "platform/runtime/properties.h"
#include "support/widgets.h"

namespace {

// The two burden radios. Under the first, Income is the amount before tax; under the second it is
// the amount after tax, and the tax is worked back from it. Wages of 7910 give a tax of 87.3 under
// the first and 90 under the second.
const Control kSelfBorne{"BatchWindow", "单选框税前2"};
const Control kEmployerBorne{"BatchWindow", "单选框税后2"};

}  // namespace

// Income stays at 7910 throughout, so the tax cell tells which kind and burden the last radio
// computed with. Choosing a radio recomputes the list by itself; the compute button is not pressed
// here.
TEST_F(BatchTest, RoyaltiesForceSelfBorneUntilTheEmployerRadioIsChosenAgain) {
    InBatchWindow([&] {
        PutCell(1, 3, "7910");
        Click("单选框税后2");
        EXPECT_EQ(Cell(1, 5), "8000");
        Click("单选框稿酬2");
        EXPECT_TRUE(IsDisabled(kEmployerBorne));
        EXPECT_TRUE(IsChecked(kSelfBorne));
        EXPECT_FALSE(IsChecked(kEmployerBorne));
        // 7910 less the 20 % expense share is 6328; 20 % of that, reduced by 30 %, is 885.92.
        EXPECT_EQ(Cell(1, 4), "885.92");  // computed once, as royalties
        Click("单选框税后2");             // greyed out: takes no click
        EXPECT_FALSE(IsChecked(kEmployerBorne));
        // Leaving royalties frees the employer radio but does not bring back the earlier choice:
        // 2910 above the threshold at 3 % is 87.3, where the after-tax reading would give 90
        // again.
        Click("单选框薪金2");
        EXPECT_FALSE(IsDisabled(kEmployerBorne));
        EXPECT_TRUE(IsChecked(kSelfBorne));
        EXPECT_EQ(Cell(1, 4), "87.3");  // wages before tax
        Click("单选框劳务费2");
        EXPECT_EQ(Cell(1, 4), "1265.6");
        Click("单选框税后2");
        // Worked back from the net: above record 1 a labour fee keeps 84 % of itself, so 7910 /
        // 0.84 = 9416.67 and the tax is 1506.67.
        EXPECT_EQ(Cell(1, 4), "1506.67");
    });
}

// The recomputation hangs on the release of V, not on the paste, and covers the whole list with
// its totals row. A stale tax in row 1 shows that a key did not compute.
TEST_F(BatchTest, ReleasingVRecomputesWhateverWasPasted) {
    InBatchWindow([&] {
        QApplication::clipboard()->setText("8000\t\t\r\n10000");
        Grid()->setFocus();
        Grid()->setCursorCell(1, 3);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Cell(2, 3), "10000");
        EXPECT_EQ(Cell(1, 4), "90");
        EXPECT_EQ(Cell(2, 4), "290");
        EXPECT_EQ(Cell(3, 1), "合计");
        // Shift+Insert pastes without a recomputation; other keys, Ctrl among them, do nothing.
        QApplication::clipboard()->setText("12000");
        Grid()->setCursorCell(1, 3);
        QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Control);
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Cell(1, 3), "12000");
        // Still the figures for 8000 and 10000, although row 1 now holds 12000.
        EXPECT_EQ(Cell(1, 4), "90");
        EXPECT_EQ(Cell(3, 3), "18000");
        // A V released with Alt held recomputes as well.
        QTest::keyRelease(Grid(), Qt::Key_V, Qt::AltModifier);
        // (12000 - 5000) x 10 % - 210 = 490, and the totals follow with 12000 + 10000.
        EXPECT_EQ(Cell(1, 4), "490");
        EXPECT_EQ(Cell(3, 3), "22000");
    });
}

// The clipboard is emptied before a route whose result would equal the text already there, so that
// a command that does nothing cannot pass.
TEST_F(BatchTest, CopyAndSelectAllFromButtonsMenuAndCaptions) {
    InBatchWindow([&] {
        PutCell(1, 1, "张三");
        PutCell(1, 2, "110");
        PutCell(2, 1, "李四");
        PutCell(2, 2, "220");
        Grid()->setFocus();
        Grid()->setCursorCell(1, 1);
        // The two keys stretch the selection from (1,1) to (2,2). The copy joins cells with a tab
        // and rows with CR LF, and puts nothing after the last row.
        QTest::keyClick(Grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
        Click("图形按钮复制");
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "张三\t110\r\n李四\t220");

        QApplication::clipboard()->clear();
        // An answer is the zero-based position in the menu with the separator counted, so 复制 is 2
        // and 粘贴 is 3.
        dialogs.menuAnswers = {2};  // 复制
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
        ASSERT_EQ(dialogs.menus.size(), 1u);
        EXPECT_EQ(dialogs.menus[0], (std::vector<std::string>{"全部选择", "-", "复制", "粘贴"}));
        // The same four cells again: the right click has to leave the selection standing.
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "张三\t110\r\n李四\t220");

        // Six columns make five tabs a row. Empty rows are copied down to row 10000, while the
        // serial numbers and the header row are left out.
        const auto wholeGridCopied = [&] {
            const QStringList lines = QApplication::clipboard()->text().split("\r\n");
            return lines.size() == 10000 && lines[0] == "张三\t110\t\t\t\t" &&
                   lines[9999] == "\t\t\t\t\t";
        };
        Grid()->setCursorCell(1, 1);
        Click("图形按钮全选");
        Click("图形按钮复制");
        EXPECT_TRUE(wholeGridCopied());

        Grid()->setCursorCell(1, 1);
        QApplication::clipboard()->clear();
        dialogs.menuAnswers = {0, 2};  // 全部选择, then 复制
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton);
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton);
        EXPECT_TRUE(wholeGridCopied());

        Grid()->setCursorCell(1, 1);
        QApplication::clipboard()->clear();
        PressCaption("透明标签7", "透明标签2");  // 全选
        PressCaption("透明标签8", "透明标签3");  // 复制
        EXPECT_TRUE(wholeGridCopied());
    });
}

TEST_F(BatchTest, MenuPasteDoesNotRecomputeAndDismissingDoesNothing) {
    InBatchWindow([&] {
        // The comma parts the text into two cells, so a paste at column 2 also fills Income in
        // column 3.
        QApplication::clipboard()->setText("王五,8000");
        Grid()->setCursorCell(1, 2);
        dialogs.menuAnswers = {-1, 1, 3};  // dismissed, the separator, 粘贴
        // The menu opens on the body and on the fixed header row alike.
        QWidget* places[] = {Grid()->viewport(), Grid()->horizontalHeader()->viewport(),
                             Grid()->viewport()};
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(places[i], Qt::RightButton);
            if (i < 2) {
                EXPECT_EQ(Cell(1, 2), "") << i;
            }
        }
        EXPECT_EQ(dialogs.menus.size(), 3u);
        const QPoint pointer = QCursor::pos();
        EXPECT_EQ(dialogs.menuPoints.back(), std::make_pair(pointer.x() + 3, pointer.y() + 3));
        EXPECT_EQ(Cell(1, 2), "王五");
        EXPECT_EQ(Cell(1, 3), "8000");
        // A computation would have put 90 here and a totals row below; the menu paste releases no
        // V.
        EXPECT_EQ(Cell(1, 4), "");
        EXPECT_EQ(Cell(2, 1), "");
    });
}

TEST_F(BatchTest, ClearingEmptiesEveryListCellAndKeepsTheSerialNumbers) {
    InBatchWindow([&] {
        // Rows 1 and 10000 are the two ends of the list, so a clearing that stops early shows.
        // With row 10000 filled, the computation also has no room for a totals row.
        for (int c = 1; c <= 6; ++c) {
            PutCell(1, c, "x");
            PutCell(10000, c, "y");
        }
        Click("图形按钮计算");
        Click("图形按钮清空");
        for (int r : {1, 2, 10000}) {
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(r, c), "") << r << "," << c;
        }
        EXPECT_EQ(Cell(1, 0), "1");
        EXPECT_EQ(Cell(10000, 0), "10000");
        EXPECT_EQ(Cell(0, 1), "姓  名");
        PutCell(5, 5, "z");
        PressCaption("透明标签10", "透明标签5");
        EXPECT_EQ(Cell(5, 5), "");
    });
}

// A press hides the caption and shows its twin; the command runs on the release over the twin.
// PressCaption takes the label pressed, then the widget released over.
TEST_F(BatchTest, CaptionActsOnlyWhenReleasedOverItsTwin) {
    InBatchWindow([&] {
        QWidget* caption = Widget("BatchWindow", "透明标签1");
        QWidget* twin = Widget("BatchWindow", "透明标签6");
        // PutCell computes nothing by itself, so an empty tax cell below means that the command
        // did not run.
        PutCell(1, 3, "8000");
        // Released over the grid: the caption stays sunk and nothing runs.
        PressCaption("透明标签1", "高级表格1");
        EXPECT_FALSE(caption->isVisible());
        EXPECT_TRUE(twin->isVisible());
        EXPECT_EQ(Cell(1, 4), "");
        // A second pair can be sunk meanwhile.
        PressCaption("透明标签打开1", "高级表格1");
        EXPECT_TRUE(Widget("BatchWindow", "透明标签打开2")->isVisible());
        // The twin itself has no press handler; its release lifts the pair and computes.
        PressCaption("透明标签6", "透明标签6");
        EXPECT_TRUE(caption->isVisible());
        EXPECT_FALSE(twin->isVisible());
        EXPECT_EQ(Cell(1, 4), "90");
        EXPECT_EQ(Cell(2, 1), "合计");
        EXPECT_TRUE(Widget("BatchWindow", "透明标签打开2")->isVisible());
    });
}

// The print button and the "打印" caption both print the list as it stands through the print
// dialog; a confirmed dialog prints the people of the grid.
TEST_F(BatchTest, PrintButtonAndCaptionPrintTheList) {
    InBatchWindow([&] {
        PutCell(1, 1, "张三");
        PutCell(1, 3, "8000");
        Click("图形按钮计算");
        Click("图形按钮打印");
        EXPECT_EQ(dialogs.printDialogs, 1);
        PressCaption("透明标签9", "透明标签4");
        EXPECT_EQ(dialogs.printDialogs, 2);

        // Set only after both routes have been counted: from here the dialog is confirmed and the
        // printout goes to a PDF whose text can be read back.
        dialogs.printAnswer = true;
        dialogs.printToPdf = folder->file("list.pdf");
        Click("图形按钮打印");
        QProcess process;
        process.start("pdftotext", {QString::fromStdString(dialogs.printToPdf), "-"});
        // This also fails when pdftotext cannot be started, so the tool has to be on the search
        // path. The assertion returns from the lambda only, which skips the text checks.
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(text.contains("个人所得税缴纳表"));
        EXPECT_TRUE(text.contains("张三"));
        EXPECT_TRUE(text.contains("合计"));
    });
}
