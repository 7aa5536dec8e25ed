// Saving the shown table as whole numbers, and the two ways of closing the editor.

#include <QTest>

#include "editor_fixture.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/widgets.h"

namespace {

struct Conversion {
    int row, column;    // the cell
    const char* typed;  // what it holds when saved
    int record, field;  // field 1-6 of the table's group
    double stored;
};

// Each cell the save reads, with a text that tests one integer conversion.
const Conversion kConversions[] = {
    {5, 1, "12.9", 1, Threshold, 12},                 // a fraction is dropped
    {2, 3, "-3", 2, Threshold, -3},                   // hidden row 2 carries thresholds 2 to 7
    {2, 4, "", 3, Threshold, 0},                      // empty
    {2, 5, "abc", 4, Threshold, 0},                   // no leading number
    {2, 6, "3,500", 5, Threshold, 3},                 // the comma ends the number
    {2, 7, "３５００", 6, Threshold, 3500},           // full-width digits
    {2, 8, "99999999999", 7, Threshold, 2147483647},  // beyond 32 bits: the largest integer
    {5, 2, " 42", 1, LowerBound, 42},                 // leading blanks
    {6, 4, "-99999999999", 2, UpperBound, -2147483648.0},
    {7, 5, "+7", 3, RatePercent, 7},
    {8, 7, "1e5", 4, QuickDeduction, 1},
    {13, 7, "7160.75", 9, QuickDeduction, 7160},
};

class SaveTable : public EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveTable, WritesItsSixFieldsAsIntegersAndNothingElse) {
    const int t = GetParam();
    const int offset = t * 6;
    const RateFields before = StoredFields();
    OpenEditor();
    ClickRadio(kTableRadios[t]);
    AdvancedGrid* grid = Grid();
    for (const Conversion& c : kConversions) grid->writeCell(c.row, c.column, c.typed);
    grid->writeCell(1, 3, "新的备注");  // the remark of record 1, a text
    grid->writeCell(1, 8, "备注六");    // the remark of record 6
    grid->writeCell(9, 1, "777");       // column 1 below row 5 is not saved
    // One value typed as the user types it.
    grid->setFocus();
    grid->setCursorCell(10, 5);
    TypeToFocus("33.3");
    KeyToFocus(Qt::Key_Tab);
    // And one still in its editor when the save key is pressed.
    grid->setCursorCell(11, 4);
    TypeToFocus("88000");
    ASSERT_TRUE(grid->isEditing());

    ClickKey("超级按钮税率保存");
    EXPECT_FALSE(IsWindowLoaded("RateTableWindow"));

    RateFields expected = before;
    for (const Conversion& c : kConversions)
        expected[c.record - 1][offset + c.field - 1] = c.stored;
    expected[0][offset + Remark - 1] = std::string("新的备注");
    expected[5][offset + Remark - 1] = std::string("备注六");
    expected[5][offset + RatePercent - 1] = 33.0;
    expected[6][offset + UpperBound - 1] = 88000.0;
    const RateFields after = StoredFields();
    for (int r = 0; r < 9; ++r) {
        for (int f = 0; f < 24; ++f) {
            const Value& want = expected[r][f];
            const Value& got = after[r][f];
            if (std::holds_alternative<std::string>(want)) {
                EXPECT_EQ(got, want) << "record " << r + 1 << " field " << f + 1;
            } else {
                EXPECT_EQ(ToDouble(got), ToDouble(want))
                    << "record " << r + 1 << " field " << f + 1;
            }
        }
    }
    // The other tables, the thresholds of records 8 and 9 and the remarks of records 7 to 9
    // keep every byte of their values.
    for (int r = 0; r < 9; ++r) {
        for (int f = 0; f < 24; ++f) {
            const bool written = f >= offset && f < offset + 6 &&
                                 !(f == offset + Threshold - 1 && r >= 7) &&
                                 !(f == offset + Remark - 1 && r >= 6);
            if (!written) {
                EXPECT_EQ(after[r][f], before[r][f]) << r + 1 << "," << f + 1;
            }
        }
    }

    // Opened again and switched to that table, the editor shows the saved whole numbers.
    OpenEditor();
    ClickRadio(kTableRadios[t]);
    EXPECT_EQ(Grid()->readCell(5, 1), "12");
    EXPECT_EQ(Grid()->readCell(2, 8), "2147483647");
    EXPECT_EQ(Grid()->readCell(10, 5), "33");
    EXPECT_EQ(Grid()->readCell(11, 4), "88000");
    EXPECT_EQ(Grid()->readCell(9, 1), "");
}

INSTANTIATE_TEST_SUITE_P(Tables, SaveTable, ::testing::Values(0, 1, 2, 3), TableName);

TEST_F(EditorTest, CloseBoxAfterEditingKeepsTheDatabase) {
    const RateFields before = StoredFields();
    OpenEditor();
    ClickRadio("单选框劳务前");
    AdvancedGrid* grid = Grid();
    grid->setFocus();
    grid->setCursorCell(6, 2);
    TypeToFocus("1234");
    KeyToFocus(Qt::Key_Return);
    grid->writeCell(5, 1, "1");
    CloseEditorByBox();
    EXPECT_FALSE(IsWindowLoaded("RateTableWindow"));
    EXPECT_EQ(StoredFields(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

// As a restore that could neither write nor reopen the file leaves it: no rate database open.
TEST_F(EditorTest, WithoutTheRateDatabaseShowingAndSavingTouchNothing) {
    const RateFields before = StoredFields();
    OpenEditor();
    AdvancedGrid* grid = Grid();
    CloseTableDatabase(kRateDatabaseAlias);
    grid->writeCell(5, 1, "1");
    ClickRadio("单选框劳务后");
    EXPECT_EQ(grid->readCell(5, 1), "1");  // the grid keeps what it shows
    ClickKey("超级按钮税率保存");
    EXPECT_FALSE(IsWindowLoaded("RateTableWindow"));
    ASSERT_TRUE(OpenTableDatabase(folder->file("设置税率表.dat"), kRateDatabaseAlias,
                                  RateDatabasePassword()));
    EXPECT_EQ(StoredFields(), before);
}

TEST_F(EditorTest, SavedWageTableServesTheNextCalculation) {
    const Control income{"CalculatorWindow", "编辑框1"};
    const Control result{"CalculatorWindow", "标签1"};
    SetContent(income, "4000");
    QTest::mouseClick(Widget("CalculatorWindow", "按钮计算"), Qt::LeftButton);
    EXPECT_EQ(GetCaption(result), "");  // below the default threshold of 5000

    OpenEditor();
    Grid()->writeCell(5, 1, "3000");
    Grid()->writeCell(5, 5, "10");
    ClickKey("超级按钮税率保存");
    ASSERT_FALSE(IsWindowLoaded("RateTableWindow"));

    SetContent(income, "4000");
    QTest::mouseClick(Widget("CalculatorWindow", "按钮计算"), Qt::LeftButton);
    // (4000 - 3000) x 10% = 100 tax, 3900 net.
    EXPECT_THAT(GetCaption(result), ::testing::HasSubstr("3900"));
    EXPECT_THAT(GetCaption(result), ::testing::EndsWith("100"));
}

}  // namespace
