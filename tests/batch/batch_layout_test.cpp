// The batch window as it opens: the grid's layout, the radios, the side bar and the field list.

#include <QTest>
#include <cstdlib>

#include "batch/batch_globals.h"
#include "batch_fixture.h"
#include "platform/controls/common_dialog.h"
#include "platform/runtime/properties.h"
#include "support/grid_view.h"
#include "support/widgets.h"

namespace {

// The columns of a batch row as the user meets them: the header in row 0, the width in pixels and
// where a text shows in rows 1 to 10000.
struct BatchColumn {
    const char* header;
    int width;
    Qt::Alignment body;
};
// Entry c describes grid column c, with the serial numbers as column 0. A line break in a header
// also tells the test to expect two lines of ink.
const BatchColumn kBatchColumns[] = {
    {"序号", 45, Qt::AlignHCenter},           {"姓  名", 80, Qt::AlignLeft},
    {"身份证号", 160, Qt::AlignLeft},         {"用于报\r\n税金额", 80, Qt::AlignRight},
    {"应  缴\r\n税  额", 80, Qt::AlignRight}, {"计税后\r\n所得额", 80, Qt::AlignRight},
    {"银行卡号", 150, Qt::AlignLeft},
};

// Where the ink lies across the cell: its distance from the cell's left and right edges.
struct Margins {
    int left, right;
};
Margins InkMargins(const QImage& image, const QRect& cell) {
    // One pixel in from the cell lines.
    const QRect inside = cell.adjusted(1, 1, -2, -2);
    const QRect ink = InkIn(image, inside);
    // An empty cell yields -1 on both sides, which real ink inside the cell cannot give.
    if (ink.isNull()) return {-1, -1};
    // A cell from x 45 to 124 has its inside from 46 to 122; ink from 49 to 56 then gives margins
    // 3 and 66.
    return {ink.left() - inside.left(), inside.right() - ink.right()};
}

}  // namespace

// The layout is checked in two ways: by measuring a picture of the grid for the header and row 1,
// and by asking the grid itself for sample rows down to the last.
TEST_F(BatchTest, GridShowsTheHeadersWidthsAndAlignmentsOfABatchRow) {
    InBatchWindow([&] {
        AdvancedGrid* grid = Grid();
        // The header row and 10000 rows for data.
        EXPECT_EQ(grid->rows(), 10001);
        ASSERT_EQ(grid->columns(), 7);
        for (int r : {1, 2, 9999, 10000}) {
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(r, c), "") << r << "," << c;
        }
        // The cells open empty and would leave no ink to measure. A single digit is narrow enough
        // to leave free space beside it, so the margins tell the alignment.
        for (int c = 1; c <= 6; ++c) PutCell(1, c, "8");
        QCoreApplication::processEvents();
        const QImage image = grid->grab().toImage();
        // The header of column 0 has no line break, so its ink height is the measure of one line
        // for the others.
        const int oneLine = InkIn(image, CellOnScreen(*grid, 0, 0).adjusted(1, 1, -2, -2)).height();
        for (int c = 0; c < 7; ++c) {
            const BatchColumn& column = kBatchColumns[c];
            EXPECT_EQ(Cell(0, c), column.header) << c;
            const QRect header = CellOnScreen(*grid, 0, c);
            EXPECT_EQ(header.width(), column.width) << c;
            EXPECT_EQ(header.height(), 50) << c;
            // Centred, and on two lines where the header holds a line break.
            const Margins headerInk = InkMargins(image, header);
            // Needed beside the next check: a header without ink has margins -1 and -1, whose
            // difference of 0 would pass as centred.
            EXPECT_GE(headerInk.left, 0) << c;
            EXPECT_LE(std::abs(headerInk.left - headerInk.right), 2) << c;
            const int lines = std::string(column.header).find("\r\n") == std::string::npos ? 1 : 2;
            const int inkHeight = InkIn(image, header.adjusted(1, 1, -2, -2)).height();
            // If one line is 14 pixels high the limit is 14 * 3 / 2 = 21, so ink of 14 counts as
            // one line and ink of 30 as two.
            EXPECT_EQ(inkHeight > oneLine * 3 / 2 ? 2 : 1, lines) << c;

            const QRect first = CellOnScreen(*grid, 1, c);
            EXPECT_EQ(first.width(), column.width) << c;
            EXPECT_EQ(first.height(), 24) << c;
            const Margins ink = InkMargins(image, first);
            // Ends the body here when there is no ink, as the comparisons below mean nothing with
            // margins of -1.
            ASSERT_GE(ink.left, 0) << c;
            if (column.body == Qt::AlignLeft) {
                // The 10 pixels keep a nearly centred text from passing: margins 3 and 66 pass, 34
                // and 36 do not.
                EXPECT_LT(ink.left, ink.right - 10) << c;
            } else if (column.body == Qt::AlignRight) {
                EXPECT_LT(ink.right, ink.left - 10) << c;
            } else {
                EXPECT_LE(std::abs(ink.left - ink.right), 2) << c;
            }
        }
        // The serial numbers and the height of every row down to the last; the texts show on one
        // line.
        EXPECT_FALSE(grid->cellWraps(1, 3));
        for (int r : {1, 2, 9999, 10000}) {
            EXPECT_EQ(Cell(r, 0), std::to_string(r));
            EXPECT_EQ(grid->rowHeight(r), 24) << r;
            EXPECT_EQ(grid->cellAlignment(r, 0), Qt::AlignHCenter);
            // Asked of the grid instead of measured, since the picture holds only what is on
            // screen and the last rows lie far below it.
            for (int c = 0; c < 7; ++c) EXPECT_EQ(grid->cellAlignment(r, c), kBatchColumns[c].body);
        }
    });
}

TEST_F(BatchTest, RadiosHelpTextCaptionsAndDialogAsTheWindowOpens) {
    InBatchWindow([&] {
        const Control wages{"BatchWindow", "单选框薪金2"}, selfBorne{"BatchWindow", "单选框税前2"},
            employer{"BatchWindow", "单选框税后2"};
        EXPECT_TRUE(IsChecked(wages));
        EXPECT_TRUE(IsChecked(selfBorne));
        for (const char* radio : {"单选框劳务费2", "单选框稿酬2", "单选框税后2"}) {
            EXPECT_FALSE(IsChecked({"BatchWindow", radio})) << radio;
        }
        EXPECT_FALSE(IsDisabled(employer));
        // The two groups are exclusive each on its own.
        Click("单选框税后2");
        EXPECT_TRUE(IsChecked(wages));
        EXPECT_FALSE(IsChecked(selfBorne));
        // Compared character by character, so the spaces at the line ends and the \r\n breaks
        // count too.
        EXPECT_EQ(
            GetCaption({"BatchWindow", "标签1"}),
            "批量计算：  \r\n\r\n  将要计算的数据输入到表格中，或通过复制－粘贴到表格中。\r\n\r\n"
            "  单击[计算]按钮\r\n\r\n  在表格中输入数字，就能自动计算出结果\r\n  \r\n"
            "  选择要计算的个税类型再进行计算");
        // Each visible caption label comes with a hidden twin of the same text, one pixel to the
        // right and below. The numbers in the names follow no common rule, so the pairs are
        // listed.
        const std::pair<const char*, const char*> pairs[] = {
            {"透明标签打开1", "透明标签打开2"}, {"透明标签保存1", "透明标签保存2"},
            {"透明标签1", "透明标签6"},         {"透明标签7", "透明标签2"},
            {"透明标签8", "透明标签3"},         {"透明标签9", "透明标签4"},
            {"透明标签10", "透明标签5"}};
        for (auto [caption, twin] : pairs) {
            QWidget* shown = Widget("BatchWindow", caption);
            QWidget* hidden = Widget("BatchWindow", twin);
            EXPECT_TRUE(shown->isVisible()) << caption;
            EXPECT_FALSE(hidden->isVisible()) << twin;
            EXPECT_EQ(hidden->pos(), shown->pos() + QPoint(1, 1)) << twin;
            EXPECT_EQ(GetCaption({"BatchWindow", twin}), GetCaption({"BatchWindow", caption}));
            EXPECT_EQ(shown->size(), QSize(60, 21));
        }
        auto* dialog = Widget<CommonDialog>("BatchWindow", "通用对话框1");
        // The file dialog starts in the program folder made for this test.
        EXPECT_EQ(dialog->initialFolder.toStdString(), folder->path());
        EXPECT_FALSE(dialog->isVisible());
    });
}

// The list is global and outlives the window, so the second opening meets what the first one left.
// Appending to it instead of overwriting would give 12 records and fail the size check.
TEST_F(BatchTest, FieldListIsTheSameAtEveryOpening) {
    for (int opening = 0; opening < 2; ++opening) {
        // Opening and closing is enough here; the list is read after the window has gone.
        InBatchWindow([] {});
        const std::vector<std::tuple<std::string, int, int>> expected = {
            {"姓名", kFieldText, 16},       {"身份证号", kFieldText, 20},
            {"收入", kFieldDouble, 20},     {"应缴税", kFieldDouble, 20},
            {"所得合计", kFieldDouble, 20}, {"银行卡号", kFieldText, 20}};
        // An ASSERT, because the loop below indexes six records and must not run on a shorter
        // list.
        ASSERT_EQ(BatchFieldList.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(BatchFieldList[i].FieldName, std::get<0>(expected[i]));
            EXPECT_EQ(BatchFieldList[i].FieldType, std::get<1>(expected[i]));
            EXPECT_EQ(BatchFieldList[i].FieldLength, std::get<2>(expected[i]));
        }
    }
}
