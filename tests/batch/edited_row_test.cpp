// Recomputing the row whose income was just edited in the grid.

#include "batch_fixture.h"

namespace {

// Compared exactly, so the two leading and four trailing spaces count.
constexpr const char* kBelowThreshold = "  个人所得收入小于纳税标准, 不计税! . . .    ";

// One edit of an Income cell under a given kind and burden, with what it must leave in the row.
struct EditCase {
    const char* name;
    const char* kindRadio;
    const char* burdenRadio;
    const char* typed;  // "" clears the cell
    // An empty text means the rule wrote an empty tax, which differs from "old", the filler left
    // standing when the rule wrote nothing.
    const char* tax;    // expected Tax and AfterTaxAmount; "old" when nothing is written
    const char* afterTax;
    bool message;
};

// A cleared cell differs by kind: wages write nothing and show the message, labour fees write an
// empty tax and 0, royalties write nothing and stay silent. Wages are checked against the
// threshold as typed, even when the amount is after tax: 4000 is below 5000 and gets the message.
const EditCase kEditCases[] = {
    {"WagesTaxed", "单选框薪金2", "单选框税前2", "8000", "90", "7910", false},
    {"WagesAtThresholdAsToTextWrites", "单选框薪金2", "单选框税前2", "5000.00", "", "5000", false},
    {"WagesOneCentBelow", "单选框薪金2", "单选框税前2", "4999.99", "old", "old", true},
    {"WagesCleared", "单选框薪金2", "单选框税前2", "", "old", "old", true},
    {"WagesNetCheckedAgainstThreshold", "单选框薪金2", "单选框税后2", "4000", "old", "old", true},
    {"WagesNetAtThreshold", "单选框薪金2", "单选框税后2", "5000.00", "", "5000", false},
    {"WagesNetTaxBelowHalfACent", "单选框薪金2", "单选框税后2", "5000.108", "", "5000.108", false},
    {"WagesNetTaxed", "单选框薪金2", "单选框税后2", "7910", "90", "8000", false},
    {"LabourCleared", "单选框劳务费2", "单选框税前2", "", "", "0", false},
    {"LabourBelowThreshold", "单选框劳务费2", "单选框税前2", "700.0", "", "700", false},
    {"LabourTaxed", "单选框劳务费2", "单选框税前2", "3000", "440", "2560", false},
    {"LabourNetCleared", "单选框劳务费2", "单选框税后2", "", "", "0", false},
    {"LabourNetTaxed", "单选框劳务费2", "单选框税后2", "3000", "550", "3550", false},
    {"RoyaltiesCleared", "单选框稿酬2", "单选框税前2", "", "old", "old", false},
    {"RoyaltiesAtThreshold", "单选框稿酬2", "单选框税前2", "800.00", "", "800", false},
    {"RoyaltiesTaxed", "单选框稿酬2", "单选框税前2", "3000", "308", "2692", false},
};

class EditedRowTest : public BatchTest, public ::testing::WithParamInterface<EditCase> {};

}  // namespace

TEST_P(EditedRowTest, EditedIncomeRecomputesItsRowOnly) {
    const EditCase& c = GetParam();
    InBatchWindow([&] {
        // The radios come first because choosing one recomputes the list and would overwrite the
        // fillers. Rows 4 and 5 also lie clear of row 1, where an empty list gets its totals row.
        Click(c.kindRadio);
        Click(c.burdenRadio);
        for (int r : {4, 5}) {
            PutCell(r, 3, "1");
            PutCell(r, 4, "old");
            PutCell(r, 5, "old");
        }
        TypeIntoCell(4, 3, c.typed);
        EXPECT_EQ(Grid()->cursorRow(), 5);  // Enter moved on after the edit
        EXPECT_EQ(Cell(4, 4), c.tax);
        EXPECT_EQ(Cell(4, 5), c.afterTax);
        EXPECT_EQ(Cell(5, 4), "old");
        // An assertion, since the text checks below index the first message.
        ASSERT_EQ(dialogs.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(dialogs.messages[0].text, kBelowThreshold);
            EXPECT_EQ(dialogs.messages[0].caption, "信息：");
        }
    });
}

// The case names become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Edits, EditedRowTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, EditsOutsideTheIncomeColumnChangeNothing) {
    for (const char* kind : {"单选框薪金2", "单选框劳务费2", "单选框稿酬2"}) {
        InBatchWindow([&] {
            Click(kind);
            PutCell(2, 3, "8000");
            // 77 lies below every threshold, so taking it for an income would show the wage
            // message. The 77 typed into column 4 must also outlast the edits after it; a
            // recomputation from 8000 would replace it.
            for (int column : {1, 2, 4, 5, 6}) TypeIntoCell(2, column, "77");
            EXPECT_EQ(Cell(2, 3), "8000");
            EXPECT_EQ(Cell(2, 4), "77");
            EXPECT_EQ(Cell(2, 5), "77");
            EXPECT_TRUE(dialogs.messages.empty());
        });
    }
}

TEST_F(BatchTest, UnchangedEditRecomputesAgainAndTheTotalsStay) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        Click("图形按钮计算");
        TypeIntoCell(1, 3, "10000");
        EXPECT_EQ(Cell(1, 4), "290");
        EXPECT_EQ(Cell(2, 3), "8000");  // the totals of the last full computation
        EXPECT_EQ(Cell(2, 4), "90");
        TypeIntoCell(1, 3, "4000");
        // Enter moved the cursor down after the edit, so it is set back to the same cell.
        Grid()->setCursorCell(1, 3);
        KeyToFocus(Qt::Key_F2);
        KeyToFocus(Qt::Key_Return);
        // One message for typing 4000 and one for closing the editor on the unchanged text: ending
        // an edit is enough to recompute. Both times nothing is written, so the 290 of the earlier
        // 10000 remains.
        EXPECT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(Cell(1, 4), "290");
    });
}
