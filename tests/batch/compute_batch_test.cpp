// The whole-list computation: the rules per row under each kind and burden, the totals row, rows
// without an income anywhere in the list, and the old totals row wherever it lies.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <vector>

#include "batch/batch_globals.h"
#include "batch_fixture.h"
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

// Found in use: 260 rows of which 60 hold only a name; the pass used to end at the 51st empty
// Income (row 204), and the 47 people after it got no tax while the totals counted them.
TEST_F(BatchTest, EveryRowWithAnIncomeIsComputedHoweverManyRowsHaveNone) {
    InBatchWindow([&] {
        const auto nameOnly = [](int r) { return r <= 204 ? r % 4 == 0 : r % 6 == 0; };
        int people = 0;
        for (int r = 1; r <= 260; ++r) {
            PutCell(r, 1, "p" + std::to_string(r));
            if (!nameOnly(r)) {
                PutCell(r, 3, "8000");
                ++people;
            }
        }
        ASSERT_EQ(people, 200);
        Click("图形按钮计算");
        int taxed = 0;
        for (int r = 1; r <= 260; ++r) {
            if (nameOnly(r)) {
                EXPECT_EQ(Cell(r, 4), "") << r;
                continue;
            }
            EXPECT_EQ(Cell(r, 4), "90") << r;
            EXPECT_EQ(Cell(r, 5), "7910") << r;
            if (r > 204 && Cell(r, 4) == "90") ++taxed;
        }
        EXPECT_EQ(taxed, 47);
        EXPECT_EQ(Cell(261, 1), "合计");
        EXPECT_EQ(Cell(261, 3), "1600000");
        EXPECT_EQ(Cell(261, 4), "18000");
        EXPECT_EQ(Cell(261, 5), "1582000");
    });
}

// Found in use: after a list of 1500 people the old totals row lay beyond row 1000, was taxed
// as a person and summed into a second totals row; people added below it were lost at the save.
TEST_F(BatchTest, OldTotalsRowIsFoundAnywhereInTheList) {
    const std::string file = folder->file("list.dat");
    InBatchWindow([&] {
        for (int r = 1; r <= 1500; ++r) PutCell(r, 3, "10000");
        Click("图形按钮计算");
        Click("图形按钮计算");
        Click("单选框税前2");
        const std::vector<std::string> totals = {"合计", "", "15000000", "435000", "14565000", ""};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(1501, c), totals[c - 1]) << c;
        EXPECT_EQ(Cell(1502, 1), "");
        EXPECT_EQ(Cell(1502, 3), "");

        for (int r = 1502; r <= 1511; ++r) {
            PutCell(r, 1, "p" + std::to_string(r));
            PutCell(r, 3, "8000");
        }
        dialogs.fileAnswers = {file};
        Click("图形按钮保存");
        EXPECT_TRUE(dialogs.messages.empty());
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(1501, c), "") << c;
        EXPECT_EQ(Cell(1511, 4), "90");
        EXPECT_EQ(Cell(1512, 1), "合计");
        EXPECT_EQ(Cell(1512, 3), "15080000");
    });
    // Every person is saved; the emptied old totals row is a record of empty texts and zeros.
    ASSERT_TRUE(OpenTableDatabase(file, "测试读取"));
    SelectDatabase("测试读取");
    EXPECT_EQ(GetRecordCount(), 1511);
    MoveFirst();
    for (int i = 1; i < 1501; ++i) SkipRecords();
    EXPECT_EQ(ReadField(1), Value(std::string()));
    EXPECT_EQ(ReadField(3), Value(0.0));
    SkipRecords();
    EXPECT_EQ(ReadField(1), Value(std::string("p1502")));
    EXPECT_EQ(ReadField(4), Value(90.0));
    CloseTableDatabase("测试读取");
}

TEST_F(BatchTest, TotalsRowInTheLastRowIsReplacedAndAFullListHasNone) {
    InBatchWindow([&] {
        for (int r = 1; r <= 9999; ++r) PutCell(r, 3, "8000");
        Click("图形按钮计算");
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 9999);
        EXPECT_EQ(Cell(10000, 1), "合计");
        EXPECT_EQ(Cell(10000, 3), "79992000");
        EXPECT_EQ(Cell(10000, 4), "899910");
        // The last person takes the totals row's place: no totals row is left.
        PutCell(10000, 1, "p10000");
        PutCell(10000, 3, "10000");
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 10000);
        EXPECT_EQ(Cell(10000, 4), "290");
        for (int r = 1; r <= 10000; ++r) ASSERT_NE(Cell(r, 1), "合计") << r;
    });
}

TEST_F(BatchTest, OnlyTheFirstRowNamedTotalsIsEmptied) {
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
        EXPECT_EQ(Cell(1002, 4), "90");
        EXPECT_EQ(Cell(1003, 1), "合计");
        EXPECT_EQ(Cell(1003, 3), "16000");
        // The next computation takes row 1002 for the old totals row.
        Click("图形按钮计算");
        EXPECT_EQ(Cell(1002, 1), "");
        EXPECT_EQ(Cell(1002, 3), "");
        EXPECT_EQ(Cell(1003, 1), "合计");
        EXPECT_EQ(Cell(1003, 3), "16000");
    });
}

TEST_F(BatchTest, FilledLastRowIsComputedAndLeavesNoRoomForTheTotalsRow) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        Click("图形按钮计算");
        ASSERT_EQ(Cell(2, 1), "合计");
        PutCell(10000, 3, "8000");
        Click("图形按钮计算");
        EXPECT_EQ(LastBatchRow, 10000);
        EXPECT_EQ(Cell(2, 1), "");
        EXPECT_EQ(Cell(10000, 4), "90");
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
        ASSERT_TRUE(StoreRateField(1, RateField(LabourBeforeTaxTable, RatePercent), 20.5));
        ASSERT_TRUE(StoreRateField(3, RateField(LabourBeforeTaxTable, RatePercent), 30.5));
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
        ASSERT_TRUE(StoreRateField(7, RateField(WageTable, UpperBound), 100000));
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

// Found in use: a spreadsheet copies "8,000.00", which stays one cell and was read as 8.
TEST_F(BatchTest, GroupedAmountsCountAsTheNumbersTheyShow) {
    const std::string file = folder->file("grouped.dat");
    InBatchWindow([&] {
        Click("单选框薪金2");
        QApplication::clipboard()->setText(
            "张三\t\t8,000.00\r\n李四\t\t１０，０００\r\n王五\t\t3,50\r\n赵六\t\t-1,234");
        Grid()->setFocus();
        Grid()->setCursorCell(1, 1);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        const std::vector<std::vector<std::string>> rows = {
            {"张三", "8,000.00", "90", "7910"},
            {"李四", "１０，０００", "290", "9710"},
            {"王五", "3,50", "", "3,50"},  // not grouped in threes: 3, below the threshold
            {"赵六", "-1,234", "", "-1,234"},
            {"合计", "16769", "380", "16389"},  // ToDouble of "3,50" and "-1,234" is 3 and -1234
        };
        for (int r = 1; r <= 5; ++r) {
            const std::vector<std::string>& row = rows[r - 1];
            EXPECT_EQ(Cell(r, 1), row[0]) << r;
            for (int c = 3; c <= 5; ++c) EXPECT_EQ(Cell(r, c), row[c - 2]) << r << ", " << c;
        }

        // An edited income: no message that it lies below the threshold.
        TypeIntoCell(3, 3, "12,000");
        EXPECT_EQ(Cell(3, 4), "490");
        EXPECT_EQ(Cell(3, 5), "11510");
        EXPECT_TRUE(dialogs.messages.empty());
        TypeIntoCell(4, 3, "12,00");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "  个人所得收入小于纳税标准, 不计税! . . .    ");

        dialogs.fileAnswers = {file};
        Click("图形按钮保存");
    });
    ASSERT_TRUE(OpenTableDatabase(file, "测试读取"));
    SelectDatabase("测试读取");
    ASSERT_EQ(GetRecordCount(), 4);
    MoveFirst();
    EXPECT_EQ(ReadField(3), Value(8000.0));
    EXPECT_EQ(ReadField(5), Value(7910.0));
    SkipRecords();
    EXPECT_EQ(ReadField(3), Value(10000.0));
    CloseTableDatabase("测试读取");
}
