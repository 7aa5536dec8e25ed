/*
 * Checks how AdvancedGrid turns cells into clipboard text and back, both by direct calls and by
 * keyboard. Row 0 and column 0 of these grids are fixed: select all and cut pass over them.
 * Copying joins cells with tabs and rows with CR LF, while pasting starts at the cursor cell and
 * accepts several separators. The clipboard is shared by the whole process, so each test fills it,
 * by setting or copying, before it reads or pastes.
 */
#include <gtest/gtest.h>

#include <QClipboard>

#include "grid_helpers.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}
void SetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// Both corners are included, so 1, 1, 2, 2 selects four cells. ClearAndSelect drops any earlier
// selection, which would otherwise be copied along with the new one.
void Select(AdvancedGrid& grid, int top, int left, int bottom, int right) {
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(top, left), grid.model()->index(bottom, right)),
        QItemSelectionModel::ClearAndSelect);
}

TEST(GridClipboard, CopyJoinsCellsWithTabsAndRowsWithCrLf) {
    auto grid = MakeGrid(5, 4);
    grid->writeCell(1, 1, "张三");
    grid->writeCell(1, 2, "3,500.00");
    grid->writeCell(2, 1, "");
    grid->writeCell(2, 2, "x");
    Select(*grid, 1, 1, 2, 2);
    grid->copySelection();
    // The empty cell at (2, 1) still gets its tab, which is why the second line starts with one.
    // CR LF stands between rows only, not after the last.
    EXPECT_EQ(Clipboard(), QString("张三\t3,500.00\r\n\tx"));

    // With nothing selected the cursor cell is copied.
    grid->setCursorCell(2, 2);
    grid->copySelection();
    EXPECT_EQ(Clipboard(), QString("x"));
}

TEST(GridClipboard, CopiedBlockPastesBackIdentically) {
    auto grid = MakeGrid(12, 7);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 6; ++c) {
            // Column 3 gets amounts such as "2000.50" in row 2; the others get their position,
            // such as "v25" for row 2, column 5.
            grid->writeCell(
                r, c, c == 3 ? std::to_string(r * 1000) + ".50" : "v" + std::to_string(r * 10 + c));
        }
    }
    grid->writeCell(2, 4, "");     // an empty cell inside the block
    grid->writeCell(3, 2, "a,b");  // a comma inside a tab-separated copy
    Select(*grid, 1, 1, 4, 6);
    grid->copySelection();
    // Pasting at row 6 puts source row r in row r + 5, so the copy fills rows 6 to 9 and does not
    // overlap its source.
    grid->setCursorCell(6, 1);
    grid->pasteCells();
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(grid->readCell(r + 5, c), grid->readCell(r, c)) << r << "," << c;
        }
    }
    // The pasted block ends at row 9, so this row further down must still be empty.
    EXPECT_EQ(grid->readCell(11, 1), "");
}

// One paste: the clipboard text, the cursor cell where it starts, and the resulting grid. Rows and
// columns count from 0 and include the fixed ones.
struct PasteCase {
    const char* name;
    std::string clipboard;
    int row;
    int column;
    Rows expected;  // the whole 4 x 4 grid afterwards; "." marks a cell left as it was
};

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, FillsTheGridFromTheCursorCell) {
    const PasteCase& p = GetParam();
    auto grid = MakeGrid(4, 4);
    for (int r = 0; r < 4; ++r) {
        // A visible filler is needed because a paste can write empty cells: "d,,f" must leave ""
        // in the middle, which differs from an untouched ".".
        for (int c = 0; c < 4; ++c) grid->writeCell(r, c, ".");
    }
    grid->setCursorCell(p.row, p.column);
    SetClipboard(p.clipboard);
    grid->pasteCells();
    // Comparing the whole grid also catches writes outside the pasted block, including in the
    // fixed row and column.
    EXPECT_EQ(Cells(*grid), p.expected);
}

// Text with tabs splits at the tabs, so "3,500.00" stays whole; without a tab the same text splits
// into "3" and "500.00". CR LF, LF and CR each end a row. A final line break adds no row, but an
// empty line in the middle writes one empty cell. Cells past the edge are dropped: three rows of
// three pasted at (2, 2) in a 4 x 4 grid leave just 1, 2, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paste,
    ::testing::Values(
        // A spreadsheet's rows: tabs split, the thousands comma stays inside its cell.
        PasteCase{"TabTextKeepsCommaNumbers",
                  "张三\t3,500.00\r\n李四\t12,000\r\n",
                  1,
                  1,
                  {{".", ".", ".", "."},
                   {".", "张三", "3,500.00", "."},
                   {".", "李四", "12,000", "."},
                   {".", ".", ".", "."}}},
        PasteCase{"CommaTextSplitsAtCommas",
                  "a,b,c\nd,,f",
                  1,
                  1,
                  {{".", ".", ".", "."},
                   {".", "a", "b", "c"},
                   {".", "d", "", "f"},
                   {".", ".", ".", "."}}},
        PasteCase{"NumberWithCommaAloneSplits",
                  "3,500.00",
                  2,
                  2,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", "3", "500.00"},
                   {".", ".", ".", "."}}},
        PasteCase{"BeyondLastRowAndColumnDropped",
                  "1\t2\t3\r\n4\t5\t6\r\n7\t8\t9",
                  2,
                  2,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", "1", "2"},
                   {".", ".", "4", "5"}}},
        PasteCase{"TrailingLineBreakAddsNoRow",
                  "x\r\n",
                  2,
                  1,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", "x", ".", "."},
                   {".", ".", ".", "."}}},
        PasteCase{"EmptyLineInsideWritesAnEmptyCell",
                  "x\n\ny",
                  1,
                  3,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "x"},
                   {".", ".", ".", ""},
                   {".", ".", ".", "y"}}},
        PasteCase{"AtTheLastCellOnlyItsFirstCellLands",
                  "1\t2\r\n3\t4\r\n",
                  3,
                  3,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", ".", "1"}}},
        PasteCase{"EmptyClipboardChangesNothing",
                  "",
                  2,
                  2,
                  {{".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", ".", "."},
                   {".", ".", ".", "."}}},
        PasteCase{"CrOnlyLineBreaks",
                  "p\rq",
                  1,
                  1,
                  {{".", ".", ".", "."},
                   {".", "p", ".", "."},
                   {".", "q", ".", "."},
                   {".", ".", ".", "."}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridClipboard, SelectAllTakesEveryNonFixedCell) {
    auto grid = MakeGrid(4, 3);
    for (int r = 0; r < 4; ++r) {
        // Each cell holds its row and column digits, so the copied text shows which cells were
        // taken and in what order.
        for (int c = 0; c < 3; ++c) grid->writeCell(r, c, std::to_string(r) + std::to_string(c));
    }
    grid->selectAllCells();
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    // Four rows and three columns, less one fixed row and one fixed column, leave 3 x 2 cells.
    EXPECT_EQ(selected.size(), 3 * 2);
    for (const QModelIndex& i : selected) {
        EXPECT_GE(i.row(), 1);
        EXPECT_GE(i.column(), 1);
    }
    grid->copySelection();
    EXPECT_EQ(Clipboard(), QString("11\t12\r\n21\t22\r\n31\t32"));
}

TEST(GridClipboard, KeyboardCommands) {
    auto grid = MakeGrid(6, 4);
    // The key presses below go to the focus, so the grid has to be shown and focused before the
    // first one.
    ShowFocused(*grid);
    grid->writeCell(1, 1, "a");
    grid->writeCell(1, 2, "b");
    grid->writeCell(0, 1, "head");

    Select(*grid, 1, 1, 1, 2);
    KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("a\tb"));
    // Emptied so that Ctrl+Insert must fill it again; otherwise the text left by Ctrl+C would
    // satisfy the next check.
    SetClipboard("");
    KeyToFocus(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("a\tb"));

    grid->setCursorCell(3, 1);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->readCell(3, 1), "a");
    EXPECT_EQ(grid->readCell(3, 2), "b");
    // Another start cell than for Ctrl+V, so the result cannot come from the earlier paste; "b"
    // lands in column 3, the last one.
    grid->setCursorCell(4, 2);
    KeyToFocus(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid->readCell(4, 2), "a");
    EXPECT_EQ(grid->readCell(4, 3), "b");

    // Cut copies, then empties the block.
    Select(*grid, 3, 1, 3, 2);
    KeyToFocus(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("a\tb"));
    EXPECT_EQ(grid->readCell(3, 1), "");
    EXPECT_EQ(grid->readCell(3, 2), "");

    // Select all, then cut: the fixed row keeps its text.
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    // Six rows by four columns without the fixed row and column give 5 x 3 cells.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 5 * 3);
    KeyToFocus(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid->readCell(0, 1), "head");
    EXPECT_EQ(grid->readCell(4, 2), "");
    EXPECT_EQ(grid->readCell(1, 1), "");
}

// A grid whose rows or columns are all fixed has no cell to copy or cut. Its cursor rests on a
// fixed cell, or, when the fixed row and column were set before the size, there is no current
// cell and the cursor is reported one past the last row: copy and cut once read and wrote past
// the cells there.
struct NoBodyCase {
    const char* name;
    int rows;
    int columns;
    // True sets the fixed counts before the size, which leaves the grid without a current cell;
    // false takes the grid as MakeGrid builds it.
    bool fixedFirst;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoBodyCase. Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const NoBodyCase& c, std::ostream* os) {
    *os << c.name;
}

class NoBodyCell : public ::testing::TestWithParam<NoBodyCase> {};

TEST_P(NoBodyCell, CopyAndCutTakeNothing) {
    const NoBodyCase& p = GetParam();
    std::unique_ptr<AdvancedGrid> grid;
    if (p.fixedFirst) {
        grid = std::make_unique<AdvancedGrid>();
        grid->setFixedRows(1);
        grid->setFixedColumns(1);
        grid->setRows(p.rows);
        grid->setColumns(p.columns);
        // Confirms the state this case depends on: with a valid current cell it would merely
        // repeat the other kind of case.
        ASSERT_FALSE(grid->currentIndex().isValid());
    } else {
        grid = MakeGrid(p.rows, p.columns);
    }
    // The fixed cells are filled too, so a cut that wrongly emptied one would show up against the
    // saved copy.
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.columns; ++c) grid->writeCell(r, c, "h");
    }
    const auto before = Cells(*grid);

    // A known text tells "left alone" from "overwritten with nothing": a copy without cells must
    // not even clear the clipboard.
    SetClipboard("kept");
    grid->copySelection();
    EXPECT_EQ(Clipboard(), QString("kept"));
    grid->cutSelection();
    EXPECT_EQ(Clipboard(), QString("kept"));
    EXPECT_EQ(Cells(*grid), before);

    // The keys take the same path.
    ShowFocused(*grid);
    KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    KeyToFocus(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("kept"));
    EXPECT_EQ(Cells(*grid), before);
}

// A size of 1 x 4 has just row 0, 4 x 1 just column 0 and 1 x 1 just their corner, so each grid
// consists of fixed cells alone. The lambda uses the case names as test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoBodyCell,
    ::testing::Values(NoBodyCase{"OnlyTheFixedRow", 1, 4, false},
                      NoBodyCase{"OnlyTheFixedColumn", 4, 1, false},
                      NoBodyCase{"OnlyTheCorner", 1, 1, false},
                      NoBodyCase{"OnlyTheFixedRowWithoutCurrentCell", 1, 4, true},
                      NoBodyCase{"OnlyTheFixedColumnWithoutCurrentCell", 4, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
