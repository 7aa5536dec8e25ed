/*
 * Checks where an AdvancedGrid places, keeps and paints its cells, by reading back its getters and
 * by looking at pixels of a grabbed image. A test sets sizes, texts or merges, lets Qt handle
 * pending events so that the layout settles, and then measures. Cell rectangles are turned into
 * the grid's own coordinates, which are also those of the grabbed image, so layout and painting
 * can be compared directly. Row and column numbers include the fixed ones, so with one of each the
 * first body cell is (1, 1). The tests share no state, as each builds its own grid.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHeaderView>
#include <QScrollBar>
#include <QUiLoader>

#include "grid_helpers.h"

namespace {

// The rectangle of a body cell in the grid's own coordinates.
QRect BodyCellRect(const AdvancedGrid& grid, int row, int column) {
    // visualRect answers in viewport coordinates, while header geometry and grabbed images start
    // at the grid's own corner. Adding the viewport's position brings them together; without it,
    // samples would be off by the headers and the frame.
    const QRect r = grid.visualRect(grid.model()->index(row, column));
    return r.translated(grid.viewport()->geometry().topLeft());
}

TEST(GridLayout, WidthsAndHeightsPlaceTheCellsAndZeroHides) {
    auto grid = MakeGrid(14, 9);
    // Sizes set here differ from the defaults of 80 and 24, so a cell that ignored its own size
    // would show up below.
    grid->setShownColumnWidth(0, 40);
    grid->setShownColumnWidth(3, 22);
    grid->setShownColumnWidth(4, 100);
    grid->setShownColumnWidth(6, 0);
    grid->setShownRowHeight(0, 26);
    grid->setShownRowHeight(1, 0);
    grid->setShownRowHeight(2, 0);
    grid->setShownRowHeight(5, 30);
    grid->resize(600, 500);
    grid->show();
    QApplication::processEvents();

    EXPECT_EQ(grid->shownColumnWidth(0), 40);
    EXPECT_EQ(grid->shownColumnWidth(3), 22);
    EXPECT_EQ(grid->shownColumnWidth(6), 0);
    // Column 7 was never set, so it keeps the default even though its neighbour is hidden.
    EXPECT_EQ(grid->shownColumnWidth(7), 80);
    EXPECT_EQ(grid->shownRowHeight(0), 26);
    EXPECT_EQ(grid->shownRowHeight(1), 0);
    EXPECT_EQ(grid->shownRowHeight(3), 24);

    // The fixed column is 40 wide and the fixed row 26 high; the body starts right of and below.
    EXPECT_EQ(grid->verticalHeader()->width(), 40);
    EXPECT_EQ(grid->horizontalHeader()->height(), 26);
    const QRect c1 = BodyCellRect(*grid, 3, 1);
    EXPECT_EQ(c1.left(), grid->viewport()->geometry().left());
    // Hidden rows 1 and 2 take no space: row 3 is the first body row.
    EXPECT_EQ(c1.top(), grid->viewport()->geometry().top());
    // Column 4 starts after columns 1, 2 and 3: 80 + 80 + 22 = 182 pixels. Its own width of 100
    // plays no part.
    EXPECT_EQ(BodyCellRect(*grid, 3, 4).left() - c1.left(), 80 + 80 + 22);
    // The hidden column 6 takes no space between columns 5 and 7.
    EXPECT_EQ(BodyCellRect(*grid, 3, 7).left() - BodyCellRect(*grid, 3, 5).left(), 80);
    EXPECT_EQ(BodyCellRect(*grid, 5, 1).height(), 30);

    // A hidden row or column comes back with a size.
    grid->setShownColumnWidth(6, 50);
    // The new width alone has to undo the hiding; no separate call shows the column.
    EXPECT_EQ(grid->shownColumnWidth(6), 50);
    EXPECT_FALSE(grid->isColumnHidden(6));
}

TEST(GridLayout, ZeroSizeHidesTheFixedRowAndColumn) {
    auto grid = MakeGrid(5, 4);
    grid->show();
    // The sizes change after the grid is shown, so this also covers hiding headers that are
    // already laid out.
    grid->setShownRowHeight(0, 0);
    grid->setShownColumnWidth(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(BodyCellRect(*grid, 1, 1).topLeft(), grid->viewport()->geometry().topLeft());
}

TEST(GridLayout, OperationsOutsideTheGridChangeNothing) {
    auto grid = MakeGrid(3, 3);
    grid->writeCell(1, 1, "in");
    // With three rows and columns the valid indexes are 0 to 2, so 3 is the first one outside.
    grid->writeCell(3, 1, "row beyond");
    grid->writeCell(1, 3, "column beyond");
    grid->writeCell(-1, 0, "negative");
    grid->setShownColumnWidth(7, 10);
    grid->setShownRowHeight(-2, 10);
    grid->setCursorCell(5, 5);
    EXPECT_EQ(grid->readCell(1, 1), "in");
    EXPECT_EQ(grid->readCell(3, 1), "");
    EXPECT_EQ(grid->readCell(1, 3), "");
    EXPECT_EQ(grid->readCell(-1, 0), "");
    // No valid call has moved the cursor, so it is still on the first cell after the fixed row and
    // column.
    EXPECT_EQ(grid->cursorRow(), 1);
    EXPECT_EQ(grid->cursorColumn(), 1);
    EXPECT_EQ(grid->rows(), 3);
    // Looks at the other eight cells too, because an unchecked index can land in a wrong cell. In
    // row-by-row storage three wide, (1, 3) would be 1 * 3 + 3 = 6, which is cell (2, 0).
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (r != 1 || c != 1) {
                EXPECT_EQ(grid->readCell(r, c), "") << r << "," << c;
            }
        }
    }
}

// A new row or column count keeps every cell still inside, with its text and alignment, and
// brings in empty cells.
TEST(GridLayout, ResizingKeepsTheCellsStillInside) {
    auto grid = MakeGrid(3, 4);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Each text names its own position, so a cell that moved during a resize gives itself
            // away.
            grid->writeCell(r, c, std::to_string(r) + "," + std::to_string(c));
        }
    }
    grid->alignCells(2, 3, 2, 3, 3);
    // The order matters: going down to 2 columns drops columns 2 and 3, and going back to 4 must
    // bring them in empty. Row 3 is likewise added, dropped and added again without ever being
    // written, so only rows 0 to 2 of columns 0 and 1 keep text.
    grid->setRows(5);
    grid->setColumns(2);
    grid->setColumns(4);
    grid->setRows(3);
    grid->setRows(4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const std::string kept =
                r < 3 && c < 2 ? std::to_string(r) + "," + std::to_string(c) : "";
            EXPECT_EQ(grid->readCell(r, c), kept) << r << "," << c;
        }
    }
    // This cell lies inside the smaller 2 x 3 grid, so its centring must survive, unlike the right
    // alignment given earlier to (2, 3).
    grid->alignCells(1, 1, 1, 1, 2);
    grid->setRows(2);
    grid->setColumns(3);
    EXPECT_EQ(grid->cellAlignment(1, 1), Qt::AlignHCenter);
    EXPECT_EQ(grid->readCell(1, 1), "1,1");
    grid->setRows(3);
    grid->setColumns(4);
    EXPECT_EQ(grid->cellAlignment(2, 3), Qt::AlignLeft);  // the aligned cell left the grid
    EXPECT_EQ(grid->readCell(2, 3), "");
}

TEST(GridLayout, AlignmentBlocksAreClippedAndOrdered) {
    auto grid = MakeGrid(14, 9);
    // Both corners belong to the block, given as row, column, row, column. The last valid cell is
    // (13, 8), so the block must be cut back to it rather than refused.
    grid->alignCells(0, 0, 14, 9, 2);  // one row and one column beyond the grid
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 9; ++c) EXPECT_EQ(grid->cellAlignment(r, c), Qt::AlignHCenter);
    }
    grid->alignCells(13, 2, 5, 2, 3);  // corners given bottom first
    grid->alignCells(5, 4, 13, 4, 1);
    grid->alignCells(20, 20, 30, 30, 3);  // wholly outside: nothing
    grid->alignCells(-5, 7, 1, 7, 7);     // any other value is left
    // Row 4 is just above the block and row 5 is its first row, which shows that the swapped
    // corners cover rows 5 to 13 and no more.
    EXPECT_EQ(grid->cellAlignment(4, 2), Qt::AlignHCenter);
    EXPECT_EQ(grid->cellAlignment(5, 2), Qt::AlignRight);
    EXPECT_EQ(grid->cellAlignment(13, 2), Qt::AlignRight);
    EXPECT_EQ(grid->cellAlignment(9, 4), Qt::AlignLeft);
    // Pulling both corners of the block at (20, 20) into the grid would have right-aligned this
    // last cell; it has to keep its centring.
    EXPECT_EQ(grid->cellAlignment(13, 8), Qt::AlignHCenter);
    EXPECT_EQ(grid->cellAlignment(0, 7), Qt::AlignLeft);
    EXPECT_EQ(grid->cellAlignment(1, 7), Qt::AlignLeft);
    // The block from row -5 to row 1 is cut to rows 0 and 1, so row 2 is the first one left as it
    // was.
    EXPECT_EQ(grid->cellAlignment(2, 7), Qt::AlignHCenter);
}

TEST(GridLayout, MergedBlockShowsItsFirstTextWhileEachCellKeepsItsOwn) {
    auto grid = MakeGrid(6, 5);
    grid->resize(600, 300);
    grid->show();
    grid->writeCell(3, 1, "M");
    grid->writeCell(3, 3, "hidden under the merge");
    grid->alignCells(3, 1, 3, 4, 2);
    grid->mergeCells(3, 1, 3, 4);
    // This second merge runs downwards, over rows 4 and 5 of one column, so spans are tried in
    // both directions.
    grid->mergeCells(4, 2, 5, 2);
    QApplication::processEvents();

    EXPECT_EQ(grid->columnSpan(3, 1), 4);
    EXPECT_EQ(grid->rowSpan(4, 2), 2);
    EXPECT_EQ(grid->readCell(3, 3), "hidden under the merge");
    grid->writeCell(3, 4, "written under the merge");
    EXPECT_EQ(grid->readCell(3, 4), "written under the merge");
    EXPECT_EQ(grid->readCell(3, 1), "M");

    // The merged cell is drawn as one: the centred "M" lies in the middle of all four columns,
    // and no other text of the block is drawn.
    QApplication::processEvents();
    const QImage image = grid->grab().toImage();
    const QRect block = BodyCellRect(*grid, 3, 1);
    EXPECT_EQ(block.width(), 4 * 80);
    // The inset keeps the cell's lines out of the search. MakeGrid gives lines and text the same
    // colour, so a line left inside would count as ink.
    const QRect ink = InkIn(image, block.adjusted(1, 1, -2, -2));
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.center().x(), block.center().x(), 4);
    // A single "M" is narrow. If the covered cells' longer texts were drawn as well, the ink would
    // spread far beyond 20 pixels.
    EXPECT_LT(ink.width(), 20);
}

TEST(GridLayout, PaintsAlignmentWrapLinesAndFixedCells) {
    auto grid = MakeGrid(4, 4);
    grid->resize(500, 200);
    // Gives the wrapped text room for two lines; the same text in row 2 stays unwrapped in a row
    // of the default height.
    grid->setShownRowHeight(1, 50);
    grid->writeCell(1, 1, "R");
    grid->alignCells(1, 1, 1, 1, 3);
    grid->writeCell(1, 2, "L");
    grid->writeCell(1, 3, "up\r\ndown");
    grid->setCellWrap(1, 3, 1, 3, true);
    grid->writeCell(2, 3, "up\r\ndown");
    grid->writeCell(0, 2, "head");
    grid->writeCell(2, 0, "2");
    grid->setCursorCell(3, 1);  // keeps the cursor frame out of the cells looked at
    grid->show();
    QApplication::processEvents();
    const QImage image = grid->grab().toImage();

    const QRect right = BodyCellRect(*grid, 1, 1);
    const QRect rightInk = InkIn(image, right.adjusted(1, 1, -2, -2));
    ASSERT_FALSE(rightInk.isNull());
    // Even the leftmost ink is right of the centre, so the whole letter sits in the right half.
    // The left-aligned cell is checked the opposite way.
    EXPECT_GT(rightInk.left(), right.center().x());
    const QRect left = BodyCellRect(*grid, 1, 2);
    const QRect leftInk = InkIn(image, left.adjusted(1, 1, -2, -2));
    ASSERT_FALSE(leftInk.isNull());
    EXPECT_LT(leftInk.right(), left.center().x());
    // Vertically centred.
    EXPECT_NEAR(leftInk.center().y(), left.center().y(), 3);

    // With wrap the CR LF text takes two lines; without, one line.
    const QRect wrapped = InkIn(image, BodyCellRect(*grid, 1, 3).adjusted(1, 1, -2, -2));
    const QRect single = InkIn(image, BodyCellRect(*grid, 2, 3).adjusted(1, 1, -2, -2));
    ASSERT_FALSE(wrapped.isNull());
    ASSERT_FALSE(single.isNull());
    // Two lines need not be exactly twice as high as one, since the gap between lines counts too,
    // hence a factor of 1.6.
    EXPECT_GT(wrapped.height(), 1.6 * single.height());
    EXPECT_GT(single.width(), wrapped.width());

    // Grid lines in the line colour on the right and bottom edge of a cell.
    EXPECT_EQ(QColor(image.pixel(left.right(), left.center().y())), QColor(0, 0, 128));
    EXPECT_EQ(QColor(image.pixel(left.left() + 5, left.bottom())), QColor(0, 0, 128));

    // The fixed row and column draw their cells' texts.
    const QRect header = grid->horizontalHeader()->geometry();
    // The section position is relative to the header, so the header's own offset is added before
    // sampling. The sample is 70 pixels wide in an 80-pixel column, which stops short of the line
    // at its right edge.
    const int x2 = grid->horizontalHeader()->sectionViewportPosition(2);
    EXPECT_FALSE(
        InkIn(image, QRect(header.left() + x2 + 1, header.top() + 1, 70, header.height() - 3))
            .isNull());
    const QRect column0 = grid->verticalHeader()->geometry();
    const int y2 = grid->verticalHeader()->sectionViewportPosition(2);
    EXPECT_FALSE(
        InkIn(image, QRect(column0.left() + 1, column0.top() + y2 + 1, column0.width() - 3, 20))
            .isNull());
}

TEST(GridLayout, FixedRowAndColumnStayWhileTheBodyScrolls) {
    // One row is fixed, so 10001 rows give body rows 1 to 10000 and the last row's label equals
    // its index.
    auto grid = MakeGrid(10001, 7);
    for (int r = 1; r <= 10000; ++r) grid->writeCell(r, 0, std::to_string(r));
    grid->writeCell(0, 1, "Name");
    grid->resize(500, 300);
    grid->show();
    QApplication::processEvents();
    grid->scrollToBottom();
    QApplication::processEvents();

    const QImage image = grid->grab().toImage();
    const QRect header = grid->horizontalHeader()->geometry();
    EXPECT_EQ(header.top(), grid->frameWidth());
    EXPECT_FALSE(InkIn(image, header.adjusted(1, 1, -2, -2)).isNull());
    // The last body row is in view, and beside it the fixed column shows its number.
    const QRect last = BodyCellRect(*grid, 10000, 1);
    // Stops here if the last row is out of view, as the area sampled next would then say nothing
    // about its number.
    ASSERT_TRUE(grid->viewport()->geometry().contains(last.center()));
    // Takes the sides from the fixed column but the height and top from the body cell, so a fixed
    // column that scrolled out of step with the body would be caught.
    const QRect number(grid->verticalHeader()->x() + 1, last.top() + 1,
                       grid->verticalHeader()->width() - 3, last.height() - 3);
    const QRect ink = InkIn(image, number);
    ASSERT_FALSE(ink.isNull());
    // "10000" is wider than a one-digit number would be.
    EXPECT_GT(ink.width(), 20);
}

TEST(GridLayout, GridWithItsScrollBarsOffNeverScrolls) {
    auto grid = MakeGrid(30, 9);  // wider and taller than its window
    // All rows together are 30 * 24 = 720 pixels high and all columns 9 * 80 = 720 wide, against a
    // window of 300 x 200.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowFocused(*grid, 300, 200);
    const QRect first = BodyCellRect(*grid, 1, 1);
    grid->setCursorCell(1, 1);
    KeyToFocus(Qt::Key_End, Qt::ControlModifier);  // to the last cell
    grid->scrollTo(grid->model()->index(29, 8));
    // Proves that the key reached the grid. Otherwise an unmoved first cell would show nothing.
    EXPECT_EQ(grid->cursorRow(), 29);
    EXPECT_EQ(BodyCellRect(*grid, 1, 1), first);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST(GridLayout, TemplateSettingsComeFromAUiFile) {
    class Loader : public QUiLoader {
    public:
        QWidget* createWidget(const QString& className, QWidget* parent,
                              const QString& name) override {
            // QUiLoader can't build this class by itself, so it is made here by name; other
            // classes go to the base loader.
            if (className == "AdvancedGrid") {
                auto* grid = new AdvancedGrid(parent);
                // The name has to be set here, since findChild looks the grid up by it later.
                grid->setObjectName(name);
                return grid;
            }
            return QUiLoader::createWidget(className, parent, name);
        }
    };
    QByteArray ui = R"(<ui version="4.0"><class>W</class>
<widget class="QWidget" name="W">
 <widget class="AdvancedGrid" name="grid1">
  <property name="geometry"><rect><x>19</x><y>163</y><width>485</width><height>321</height></rect></property>
  <property name="rows"><number>14</number></property>
  <property name="columns"><number>9</number></property>
  <property name="fixedRows"><number>1</number></property>
  <property name="fixedColumns"><number>1</number></property>
  <property name="defaultRowHeight"><number>26</number></property>
  <property name="defaultColumnWidth"><number>80</number></property>
  <property name="lineColor"><color><red>0</red><green>0</green><blue>128</blue></color></property>
  <property name="textColor"><color><red>0</red><green>0</green><blue>128</blue></color></property>
  <property name="backgroundColor"><color><red>255</red><green>255</green><blue>255</blue></color></property>
  <property name="editable"><bool>false</bool></property>
 </widget>
</widget></ui>)";
    QBuffer buffer(&ui);
    Loader loader;
    // Owns the whole window; the grid is its child and is deleted with it.
    std::unique_ptr<QWidget> window(loader.load(&buffer));
    ASSERT_NE(window, nullptr);
    auto* grid = window->findChild<AdvancedGrid*>("grid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 14);
    EXPECT_EQ(grid->columns(), 9);
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(grid->fixedColumns(), 1);
    EXPECT_EQ(grid->shownRowHeight(0), 26);
    // A fixed row and a body row both take the default height from the file.
    EXPECT_EQ(grid->shownRowHeight(7), 26);
    EXPECT_EQ(grid->shownColumnWidth(0), 80);
    EXPECT_EQ(grid->shownColumnWidth(8), 80);
    EXPECT_EQ(grid->lineColor(), QColor(0, 0, 128));
    EXPECT_EQ(grid->textColor(), QColor(0, 0, 128));
    EXPECT_FALSE(grid->editable());
    // The setting must also reach the model's flags, which Qt's views consult before they open an
    // editor.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(3, 3)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->property("RowCount").toInt(), 14);
    EXPECT_EQ(grid->geometry(), QRect(19, 163, 485, 321));
}

}  // namespace
