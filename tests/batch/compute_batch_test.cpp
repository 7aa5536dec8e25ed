// The whole-list computation: the rules per row under each kind and burden, the totals row, the
// limits of the passes and of the search for the old totals row.

#include "batch_fixture.h"
#include "calculator/globals.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

struct RuleCase {
    const char* name;
    const char* kindRadio;
    const char* burdenRadio;
    const char* income;
    const char* tax;
    const char* afterTax;
};

// The default rates: wage threshold 5000 (3 % to 3000, 10 % less 210 to 12000, ...), labour fee
// threshold 800 with a 20 % expense share, royalties 20 % reduced by 30 %.
const RuleCase kRuleCases[] = {
    {"WagesAtThresholdKeepsTheTypedText", "单选框薪金2", "单选框税前2", "5000.00", "", "5000.00"},
    {"WagesOneCentBelowThreshold", "单选框薪金2", "单选框税前2", "4999.99", "", "4999.99"},
    {"WagesSecondBracketFromItsLowerBound", "单选框薪金2", "单选框税前2", "8000", "90", "7910"},
    {"WagesSecondBracket", "单选框薪金2", "单选框税前2", "10000", "290", "9710"},
    {"WagesLettersOnly", "单选框薪金2", "单选框税前2", "abc", "", "abc"},
    {"WagesNetAtThreshold", "单选框薪金2", "单选框税后2", "5000", "", "5000"},
    {"WagesNetFirstBracket", "单选框薪金2", "单选框税后2", "6000", "30.93", "6030.93"},
    // The net of 8000 gross is 7910: the bracket is chosen by its net range, so the gross
    // comes back as 8000 and not from the 3 % bracket.
    {"WagesNetJustAboveAFirstBracketEdge", "单选框薪金2", "单选框税后2", "7910", "90", "8000"},
    {"WagesNetBelowThreshold", "单选框薪金2", "单选框税后2", "4000", "", "4000"},
    {"WagesNetTaxBelowHalfACent", "单选框薪金2", "单选框税后2", "5000.108", "0", "5000.11"},
    {"LabourWithinFirstRecord", "单选框劳务费2", "单选框税前2", "3000", "440", "2560"},
    {"LabourBelowThreshold", "单选框劳务费2", "单选框税前2", "700", "", "700"},
    {"LabourThirdBracket", "单选框劳务费2", "单选框税前2", "30000", "5200", "24800"},
    {"LabourNetWithinFirstRecord", "单选框劳务费2", "单选框税后2", "3000", "550", "3550"},
    {"LabourNetThirdBracket", "单选框劳务费2", "单选框税后2", "21000", "4000", "25000"},
    {"LabourNetBelowThreshold", "单选框劳务费2", "单选框税后2", "700", "", "700"},
    {"RoyaltiesAtThresholdReformatted", "单选框稿酬2", "单选框税前2", "800.00", "0", "800"},
    {"RoyaltiesWithinFirstRecord", "单选框稿酬2", "单选框税前2", "3000", "308", "2692"},
    {"RoyaltiesAboveFirstRecord", "单选框稿酬2", "单选框税前2", "5000", "560", "4440"},
    {"RoyaltiesLettersOnly", "单选框稿酬2", "单选框税前2", "abc", "0", "0"},
};

class BatchRuleTest : public BatchTest, public ::testing::WithParamInterface<RuleCase> {};

}  // namespace

TEST_P(BatchRuleTest, RowGetsTaxAndAfterTaxAmount) {
    const RuleCase& c = GetParam();
    InBatchWindow([&] {
        PutCell(1, 3, c.income);
        PutCell(1, 4, "old");
        PutCell(1, 5, "old");
        Click(c.kindRadio);
        Click(c.burdenRadio);
        Click("图形按钮计算");
        EXPECT_EQ(Cell(1, 4), c.tax);
        EXPECT_EQ(Cell(1, 5), c.afterTax);
        EXPECT_EQ(Cell(2, 1), "合计");
    });
}

INSTANTIATE_TEST_SUITE_P(Rules, BatchRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, EmptyGridGetsAZeroTotalsRowInRowOne) {
    InBatchWindow([&] {
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 0);
        EXPECT_EQ(Cell(1, 1), "合计");
        for (int c : {3, 4, 5}) EXPECT_EQ(Cell(1, c), "0");
        EXPECT_EQ(Cell(1, 0), "1");
    });
}

TEST_F(BatchTest, TotalsRowSumsTheRowsAndMovesWithTheList) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        PutCell(3, 3, "10000");  // a gap in row 2
        PutCell(3, 6, "6222");
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 3);
        const std::vector<std::string> totals = {"合计", "", "18000", "380", "17620", ""};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(4, c), totals[c - 1]) << c;
        Click("图形按钮计算");  // the same grid again
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(4, c), totals[c - 1]) << c;
        PutCell(5, 3, "5000");
        Click("图形按钮计算");
        EXPECT_EQ(Cell(4, 1), "");
        EXPECT_EQ(Cell(4, 3), "");
        EXPECT_EQ(Cell(6, 1), "合计");
        EXPECT_EQ(Cell(6, 3), "23000");
    });
}

TEST_F(BatchTest, EmptiedIncomeKeepsItsResultsInTheTotals) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        PutCell(2, 3, "10000");
        Click("图形按钮计算");
        PutCell(2, 3, "");
        Click("图形按钮计算");
        EXPECT_EQ(Cell(2, 4), "290");
        EXPECT_EQ(Cell(3, 1), "合计");
        EXPECT_EQ(Cell(3, 3), "8000");
        EXPECT_EQ(Cell(3, 4), "380");
    });
}

TEST_F(BatchTest, PassEndsAtTheFiftyFirstEmptyIncome) {
    for (int gap : {50, 51}) {
        InBatchWindow([&] {
            const int row = gap + 1;
            PutCell(row, 3, "8000");
            Click("图形按钮计算");
            EXPECT_EQ(Cell(row, 4), gap == 50 ? "90" : "") << gap;
            EXPECT_EQ(LastBatchRow, row);
            EXPECT_EQ(Cell(row + 1, 1), "合计");
            EXPECT_EQ(Cell(row + 1, 3), "8000");
        });
    }
}

TEST_F(BatchTest, OldTotalsRowIsSoughtInTheFirstThousandRowsOnly) {
    InBatchWindow([&] {
        PutCell(3, 1, "合计");  // a person of that name in row 3
        PutCell(3, 2, "110101");
        PutCell(1, 3, "8000");
        PutCell(1002, 1, "合计");
        PutCell(1002, 3, "8000");
        Click("图形按钮计算");
        EXPECT_EQ(Cell(3, 1), "");
        EXPECT_EQ(Cell(3, 2), "");
        // Row 1002 stays and counts for the sums like a person's row.
        EXPECT_EQ(Cell(1002, 1), "合计");
        EXPECT_EQ(Cell(1003, 1), "合计");
        EXPECT_EQ(Cell(1003, 3), "16000");
    });
}

TEST_F(BatchTest, FilledLastRowLeavesNoRoomForTheTotalsRow) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        Click("图形按钮计算");
        ASSERT_EQ(Cell(2, 1), "合计");
        PutCell(10000, 3, "8000");
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 10000);
        EXPECT_EQ(Cell(2, 1), "");
        // The pass ended at the 51st empty income and did not reach row 10000.
        EXPECT_EQ(Cell(10000, 4), "");
        EXPECT_EQ(Cell(10000, 1), "");
    });
}

TEST_F(BatchTest, WithoutARateDatabaseNoRowIsComputedAndTheProgramGoesOn) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        ASSERT_TRUE(CloseTableDatabase(kRateDatabaseAlias));
        Click("图形按钮计算");
        EXPECT_EQ(Cell(1, 4), "");
        EXPECT_EQ(Cell(2, 1), "合计");
        EXPECT_EQ(Cell(2, 3), "8000");
        TypeIntoCell(1, 3, "10000");
        Click("单选框稿酬2");
        TypeIntoCell(1, 3, "3000");
        EXPECT_EQ(Cell(1, 4), "");
        EXPECT_EQ(Cell(1, 5), "");
        EXPECT_TRUE(dialogs.messages.empty());
    });
}

TEST_F(BatchTest, LabourExpenseShareIsTheWholePercentOfRecordOne) {
    InBatchWindow([&] {
        StoreRateField(1, RateField(LabourBeforeTaxTable, RatePercent), 20.5);
        StoreRateField(3, RateField(LabourBeforeTaxTable, RatePercent), 30.5);
        PutCell(1, 3, "3000");   // within record 1: (3000 - 800) x 20.5 %
        PutCell(2, 3, "30000");  // record 3: (30000 - 20 % of it) x 30.5 % - 2000
        Click("单选框劳务费2");
        EXPECT_EQ(Cell(1, 4), "451");
        EXPECT_EQ(Cell(1, 5), "2549");
        EXPECT_EQ(Cell(2, 4), "5320");
        EXPECT_EQ(Cell(2, 5), "24680");
    });
}

TEST_F(BatchTest, RowBeyondEveryWageBracketFallsBackToThreePercent) {
    InBatchWindow([&] {
        StoreRateField(7, RateField(WageTable, UpperBound), 100000);
        // A taxed row first, so that a bracket found there cannot carry over to the next row.
        PutCell(1, 3, "10000");
        PutCell(2, 3, "200000");
        Click("图形按钮计算");
        EXPECT_EQ(Cell(1, 4), "290");
        EXPECT_EQ(Cell(2, 4), "5850");
        EXPECT_EQ(Cell(2, 5), "194150");
        Click("单选框税后2");
        EXPECT_EQ(Cell(2, 4), "6030.93");
        EXPECT_EQ(Cell(2, 5), "206030.93");
    });
}
