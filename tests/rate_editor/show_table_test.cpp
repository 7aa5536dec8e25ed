// Showing one rate table: each radio loads its table from the database into the grid.

#include <QPointer>

#include "editor_fixture.h"
#include "platform/runtime/properties.h"
#include "rates/rates.h"
#include "support/widgets.h"

namespace {

// Each entry is a (row, column) pair with its text. Only the listed cells are compared, so
// leftovers elsewhere in the grid pass unnoticed. EXPECT lets one run report every differing cell.
void ExpectGridShows(AdvancedGrid* grid,
                     const std::vector<std::pair<std::pair<int, int>, std::string>>& cells) {
    for (const auto& [cell, text] : cells) {
        EXPECT_EQ(grid->readCell(cell.first, cell.second), text)
            << "cell " << cell.first << "," << cell.second;
    }
}

}  // namespace

TEST_F(EditorTest, EachRadioShowsItsStoredTable) {
    // A stored fraction shows with it; whole values show without a decimal point.
    ASSERT_TRUE(StoreRateField(2, RateField(LabourBeforeTaxTable, RatePercent), 2.5));
    ASSERT_TRUE(StoreRateField(9, RateField(RoyaltyTable, Remark), std::string("九")));
    OpenEditor();
    AdvancedGrid* grid = Grid();
    // Taken after the two stores above, so the expected cells include the 2.5 and the changed
    // remark.
    const RateFields stored = StoredFields();
    ExpectGridShows(grid, ExpectedCells(stored, WageTable));
    EXPECT_EQ(grid->readCell(5, 1), "5000");

    grid->writeCell(7, 1, "typed in column 1");
    const int offsets[] = {0, 6, 12, 18};
    // The wage table is on show at first, so counting down from 3 makes each click a real change
    // of table. The second pass returns to tables already shown once, which would reveal cells
    // left over from another table.
    for (int pass = 0; pass < 2; ++pass) {
        for (int t = 3; t >= 0; --t) {
            SCOPED_TRACE(kTableRadios[t]);
            ClickRadio(kTableRadios[t]);
            EXPECT_TRUE(IsChecked({"RateTableWindow", kTableRadios[t]}));
            ExpectGridShows(grid, ExpectedCells(stored, offsets[t]));
        }
    }
    ClickRadio("单选框劳务前");
    EXPECT_EQ(grid->readCell(6, 5), "2.5");
    // Loading a table leaves column 1 below row 5 alone: the text has survived nine radio clicks,
    // two passes of four and the one above.
    EXPECT_EQ(grid->readCell(7, 1), "typed in column 1");
    EXPECT_EQ(grid->readCell(5, 3), "至");
    EXPECT_EQ(grid->readCell(4, 7), "速算率（元）");
    EXPECT_EQ(StoredFields(), stored);
}

TEST_F(EditorTest, SwitchingTablesDiscardsUnsavedEdits) {
    OpenEditor();
    AdvancedGrid* grid = Grid();
    const RateFields stored = StoredFields();
    const std::string rate = grid->readCell(6, 5);
    grid->setFocus();
    grid->setCursorCell(6, 5);
    TypeToFocus("99");
    KeyToFocus(Qt::Key_Return);
    // Proves that the edit reached the grid. Without it the checks below would also pass if the
    // typing had gone nowhere.
    ASSERT_EQ(grid->readCell(6, 5), "99");

    ClickRadio("单选框劳务后");
    ExpectGridShows(grid, ExpectedCells(stored, LabourAfterTaxTable));
    ClickRadio("单选框个税");
    // Coming back reads the record again, so the old rate replaces the 99.
    EXPECT_EQ(grid->readCell(6, 5), rate);
    EXPECT_EQ(StoredFields(), stored);
}

TEST_F(EditorTest, EveryOpeningStartsWithTheWageTable) {
    OpenEditor();
    ClickRadio("单选框稿酬税表");
    CloseEditorByBox();
    ASSERT_FALSE(IsWindowLoaded("RateTableWindow"));
    OpenEditor();
    EXPECT_TRUE(IsChecked({"RateTableWindow", "单选框个税"}));
    EXPECT_FALSE(IsChecked({"RateTableWindow", "单选框稿酬税表"}));
    ExpectGridShows(Grid(), ExpectedCells(StoredFields(), WageTable));
}

TEST_F(EditorTest, HandlersReachTheGridOfTheWindowOpenNow) {
    OpenEditor();
    // A QPointer turns null when its grid is deleted, so the later uses hold whether closing
    // destroys the window or only hides it.
    QPointer<AdvancedGrid> first = Grid();
    ClickRadio("单选框稿酬税表");
    Widget("RateTableWindow")->close();
    OpenEditor();
    AdvancedGrid* second = Grid();
    ASSERT_NE(second, first.data());
    ClickRadio("单选框劳务后");
    const RateFields stored = StoredFields();
    ExpectGridShows(second, ExpectedCells(stored, LabourAfterTaxTable));
    // If the first grid still lives, it must keep the royalty table: the click in the second
    // window may not load into it.
    if (first) ExpectGridShows(first, ExpectedCells(stored, RoyaltyTable));
}
