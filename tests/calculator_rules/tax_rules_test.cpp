/*
 * Checks the income tax computations and the text of their result against rate databases written
 * for each test. The rules take their rates from the current database and the kind and mode from
 * globals, so a test opens its database first, then sets the two and computes. Small invented
 * tables pin the worked examples, the working values and the boundaries; the default tables are
 * also swept with net incomes that are turned into a gross amount and back. Databases that are
 * closed, empty or incomplete must give the text "0" in place of a result.
 */
#include "calculator/tax_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculator_globals.h"
#include "calculator_rules/rate_fixture.h"
#include "platform/tabledb/tabledb.h"
#include "platform/text/text.h"
#include "rates/rates.h"

namespace {

// The strings held in CurrentKind and CurrentMode, by which ApplyTaxRule chooses the rule.
const std::string kWages = "薪金收入";
const std::string kLabour = "劳务费";
const std::string kRoyalties = "稿费";
const std::string kBefore = "税前";
const std::string kAfter = "税后";

// Sets the globals and leaves them set. The tests that call ReadCurrentThreshold right after
// Compute rely on that.
TaxRuleResult Compute(const std::string& kind, const std::string& mode, double income) {
    CurrentKind = kind;
    CurrentMode = mode;
    return ApplyTaxRule(income);
}

// A case checked by the whole display text, which covers amount, tax, label and padding.
struct CaptionCase {
    std::string kind;
    std::string mode;
    double income;
    std::string caption;
};

void ExpectCaptions(const std::vector<CaptionCase>& cases) {
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.kind + "/" + c.mode + " " + ToText(c.income));
        EXPECT_EQ(TaxRuleCaption(Compute(c.kind, c.mode, c.income)), c.caption);
    }
}

// A case checked by the tax alone, for incomes such as 4000 + 1e-6 where the number matters and
// not its display.
struct TaxCase {
    std::string kind;
    std::string mode;
    double income;
    double tax;
};

// A result marked as zero text has no tax to compare, so the assertion stops at that case and the
// cases after it do not run.
void ExpectTaxes(const std::vector<TaxCase>& cases) {
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.kind + "/" + c.mode + " " + ToText(c.income));
        const TaxRuleResult result = Compute(c.kind, c.mode, c.income);
        ASSERT_FALSE(result.IsZeroText);
        EXPECT_DOUBLE_EQ(result.Tax, c.tax);
    }
}

// The example tables: one wage bracket from 1500 below 4500; labour fee and royalties with
// threshold 800 and a first record up to 4000 at 20 %; one labour bracket from 20000 below 50000.
std::vector<RateRecordValues> ExampleRecords() {
    // The groups stand in the order wage, labour before tax, labour after tax, royalty. The
    // threshold is read from the first record only, so it is 0 in the second. For royalties the
    // second record supplies just the 30 % by which the taxable amount is reduced.
    return {
        {{5000, 1500, 4500, 10, 105},
         {800, 0, 4000, 20, 0},
         {800, 0, 4000, 20, 0},
         {800, 0, 4000, 20, 0}},
        {{}, {0, 20000, 50000, 30, 2000}, {0, 20000, 50000, 30, 2000}, {0, 0, 0, 30, 0}},
    };
}

// A distinct threshold per table, and thresholds that do not meet the first record's rate at its
// upper bound, so the formula up to Hi1 and the one above it give different taxes there.
std::vector<RateRecordValues> BoundaryRecords() {
    // With a threshold of 800 and 20 % both formulas tax 3200 at an income of 4000 and would
    // agree. With 1000 the lower one taxes 3000, giving 600, and the upper one 3200, giving 640,
    // so the test can tell which was used.
    return {
        {{3500, 0, 1500, 3, 0},
         {1000, 0, 4000, 20, 0},
         {1200, 0, 4000, 20, 0},
         {900, 0, 4000, 20, 0}},
        {{}, {}, {}, {0, 0, 0, 30, 0}},
    };
}

using WorkedExamples = RateDatabaseTest;

TEST_F(WorkedExamples, EveryRuleGivesTheExampleResult) {
    OpenRates(ExampleRecords());
    // Self-borne wages of 8000: 3000 x 10 % - 105 = 195. Employer-borne: (3000 - 105) / 0.9 =
    // 3216.67 above the threshold, so the tax is 216.67. Labour fee of 25000: 20000 x 30 % - 2000
    // = 4000, which also shows that the lower bound 20000 belongs to its bracket. A net labour fee
    // of 21000 reverses this: (21000 - 2000) / (1 - 0.3 x 0.8) = 25000.
    ExpectCaptions({
        {kWages, kBefore, 8000, "实发数: 7805\r\n应纳税:  195"},
        {kWages, kAfter, 8000, "合计数：8216.67\r\n应纳税:  216.67"},
        {kLabour, kBefore, 3000, "实发数: 2560\r\n应纳税:  440"},
        {kLabour, kBefore, 25000, "实发数: 21000\r\n应纳税:  4000"},
        {kLabour, kAfter, 3000, "合计数: 3550\r\n应纳税:  550"},
        {kLabour, kAfter, 21000, "合计数: 25000\r\n应纳税:  4000"},
        {kRoyalties, kBefore, 3000, "实发数: 2692\r\n应纳税:  308"},
        {kRoyalties, kBefore, 5000, "实发数: 4440\r\n应纳税:  560"},
    });
}

TEST_F(WorkedExamples, WorkingValuesFollowTheSteps) {
    OpenRates(ExampleRecords());
    // No rule gives -1, so finding it again shows that the rule did not write this global.
    WorkThreshold = -1;
    Compute(kWages, kBefore, 8000);
    EXPECT_DOUBLE_EQ(TaxableAmount, 3000);
    EXPECT_DOUBLE_EQ(BracketRate, 0.1);
    EXPECT_DOUBLE_EQ(BracketQuickDeduction, 105);
    EXPECT_EQ(WorkThreshold, -1);  // the self-borne wage rule has no integer threshold

    Compute(kWages, kAfter, 5000);  // at the threshold: 0.9, which no net range holds
    EXPECT_DOUBLE_EQ(TaxableAmount, 0.9);
    EXPECT_EQ(WorkThreshold, 5000);
    EXPECT_DOUBLE_EQ(BracketRate, 1.0);
    EXPECT_DOUBLE_EQ(BracketQuickDeduction, 0);

    // TaxableAmount keeps the full income in the labour rules; the 20 % for expenses is not taken
    // off it.
    Compute(kLabour, kBefore, 25000);
    EXPECT_DOUBLE_EQ(TaxableAmount, 25000);
    EXPECT_EQ(WorkThreshold, 800);
    EXPECT_DOUBLE_EQ(BracketRate, 30);  // a percentage in the labour rules
    EXPECT_DOUBLE_EQ(BracketQuickDeduction, 2000);

    Compute(kLabour, kAfter, 3000);  // up to Hi1: the record 1 values stay
    EXPECT_DOUBLE_EQ(BracketRate, 20);
    EXPECT_DOUBLE_EQ(BracketQuickDeduction, 0);

    // Royalties in the employer-borne mode run through the same steps as in the self-borne one,
    // with the income itself as TaxableAmount.
    Compute(kRoyalties, kAfter, 3000);
    EXPECT_DOUBLE_EQ(TaxableAmount, 3000);
    EXPECT_EQ(WorkThreshold, 800);
}

TEST_F(WorkedExamples, NoBracketKeepsTheRuleDefaults) {
    OpenRates(ExampleRecords());
    // For labour fee the fallback is the first record: 60000 less 20 % is 48000, at 20 % a tax of
    // 9600; net, 60000 / 0.84 = 71428.57.
    ExpectCaptions({
        // No wage bracket holds 0: rate 1.0 and deduction 0 give no tax at the threshold.
        {kWages, kBefore, 5000, "实发数: 5000\r\n应纳税:    0"},
        // ... and the whole taxable amount above every bracket.
        {kWages, kBefore, 12000, "实发数: 5000\r\n应纳税: 7000"},
        // The employer-borne wage rule cannot divide by 1 - 1.0: the display shows "0".
        {kWages, kAfter, 5000, "0"},
        {kWages, kAfter, 30000, "0"},
        // Labour fee above every bracket: the first record's rate and deduction.
        {kLabour, kBefore, 60000, "实发数: 50400\r\n应纳税:  9600"},
        {kLabour, kAfter, 60000, "合计数: 71428.57\r\n应纳税: 11428.57"},
    });
}

using DefaultTables = RateDatabaseTest;

TEST_F(DefaultTables, EveryRule) {
    OpenRates(DefaultRateRecords());
    // Wages of 100000: 95000 x 45 % - 15160 = 27590. A taxable 2000000000 lies above the last
    // bracket, so the default rate 1.0 takes all of it. A net wage of 5000 is worked as 0.9 above
    // the threshold: 0.9 / 0.97 = 0.93. A net labour fee of 60000 gives (60000 - 7000) / (1 - 0.4
    // x 0.8) = 77941.18.
    ExpectCaptions({
        {kWages, kBefore, 5000, "实发数: 5000\r\n应纳税:    0"},
        {kWages, kBefore, 8000, "实发数: 7910\r\n应纳税:   90"},  // 3000 belongs to the next
        {kWages, kBefore, 10000, "实发数: 9710\r\n应纳税:  290"},
        {kWages, kBefore, 20000, "实发数: 18410\r\n应纳税:  1590"},
        {kWages, kBefore, 100000, "实发数: 72410\r\n应纳税: 27590"},
        {kWages, kBefore, 2000005000, "实发数:       5000\r\n应纳税: 2000000000"},
        {kWages, kAfter, 5000, "合计数：5000.93\r\n应纳税:    0.93"},
        {kWages, kAfter, 7910, "合计数：8000\r\n应纳税:   90"},  // a net range's lower edge
        {kWages, kAfter, 8000, "合计数：8100\r\n应纳税:  100"},
        {kWages, kAfter, 70000, "合计数：95618.18\r\n应纳税: 25618.18"},
        {kWages, kAfter, 1200005000, "0"},  // above the top bracket's net range
        {kLabour, kBefore, 800, "实发数: 800\r\n应纳税:   0"},
        {kLabour, kBefore, 4000, "实发数: 3360\r\n应纳税:  640"},
        {kLabour, kBefore, 25000, "实发数: 21000\r\n应纳税:  4000"},
        {kLabour, kBefore, 100000, "实发数: 75000\r\n应纳税: 25000"},
        {kLabour, kAfter, 800, "合计数: 800\r\n应纳税:   0"},
        {kLabour, kAfter, 3360, "合计数: 4000\r\n应纳税:  640"},
        {kLabour, kAfter, 10000, "合计数: 11904.76\r\n应纳税:  1904.76"},
        {kLabour, kAfter, 21000, "合计数: 25000\r\n应纳税:  4000"},
        {kLabour, kAfter, 60000, "合计数: 77941.18\r\n应纳税: 17941.18"},
        {kRoyalties, kBefore, 800, "实发数: 800\r\n应纳税:   0"},
        {kRoyalties, kBefore, 4000, "实发数: 3552\r\n应纳税:  448"},
        {kRoyalties, kBefore, 10000, "实发数: 8880\r\n应纳税: 1120"},
        {kRoyalties, kAfter, 10000, "实发数: 8880\r\n应纳税: 1120"},
    });
}

// Found in use: a net income of 7990 gave a gross of 8082.47, whose own tax (98.25) leaves the
// earner 7984.22. The bracket is now chosen by the net amounts it covers.
TEST_F(DefaultTables, NetIncomeJustAboveABracketEdgeGetsTheRightGross) {
    OpenRates(DefaultRateRecords());
    // The first bracket ends at a taxable 3000 with a tax of 90, so at 2910 net. 2990 is above
    // that and takes the second bracket: (2990 - 210) / 0.9 = 3088.89.
    EXPECT_EQ(TaxRuleCaption(Compute(kWages, kAfter, 7990)), "合计数：8088.89\r\n应纳税:   98.89");
}

TEST_F(DefaultTables, ShippedRateImage) {
    const std::string file = folder_.File(kRateDatabaseFileName);
    const std::span<const std::uint8_t> image = DefaultRateImage();
    // Binary mode keeps the bytes as they are. The stream is a temporary, so the file is written
    // and closed at the end of this statement, before it is opened as a database.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), image.size());
    ASSERT_TRUE(OpenTableDatabase(file, kRateDatabaseAlias, RateDatabasePassword()));
    ExpectCaptions({
        {kWages, kBefore, 8000, "实发数: 7910\r\n应纳税:   90"},
        {kWages, kAfter, 7990, "合计数：8088.89\r\n应纳税:   98.89"},
        {kLabour, kBefore, 25000, "实发数: 21000\r\n应纳税:  4000"},
        {kLabour, kAfter, 10000, "合计数: 11904.76\r\n应纳税:  1904.76"},
        {kRoyalties, kBefore, 4000, "实发数: 3552\r\n应纳税:  448"},
    });
}

// Net incomes in cents: a sweep and every cent within 1 yuan of each edge of the net ranges.
std::vector<double> NetIncomes(double from, double to, const std::vector<double>& edges) {
    // Every amount is rounded to cents, because repeated adding of 7.13 and the division by 100
    // leave small binary errors. The range limits the sweep only; each edge adds its 201 amounts
    // wherever it lies.
    std::vector<double> incomes;
    for (double x = from; x <= to; x += 7.13) incomes.push_back(RoundHalfAway(x, 2));
    for (double edge : edges) {
        for (int cents = -100; cents <= 100; ++cents) {
            incomes.push_back(RoundHalfAway(edge + cents / 100.0, 2));
        }
    }
    return incomes;
}

TEST_F(DefaultTables, EmployerBorneWagesGrossGivesBackTheNetIncome) {
    OpenRates(DefaultRateRecords());
    std::vector<double> edges;
    for (const RateRecordValues& record : DefaultRateRecords()) {
        const auto& [threshold, lower, upper, rate, quick] = record.wage;
        // The net income at the lower bound of a bracket: the threshold and the bound, less the
        // tax on the bound. For 3000 at 10 % less 210 that is 5000 + 3000 - 90 = 7910. The first
        // bracket starts at 0 and has no edge, so seven brackets give six.
        if (lower > 0) edges.push_back(5000 + lower - (lower * rate / 100 - quick));
    }
    ASSERT_EQ(edges.size(), 6u);
    std::ostringstream failures;
    int failed = 0;
    // At the threshold itself the rule works on 0.9, so the sweep starts one cent above it.
    for (double net : NetIncomes(5000.01, 150000, edges)) {
        const TaxRuleResult gross = WagesEmployerBorneRule(net);
        // The gross goes through its text form, so the way back starts from the amount as it would
        // be displayed.
        const TaxRuleResult back = WagesSelfBorneRule(ToDouble(ToText(gross.Amount)));
        if (gross.IsZeroText || std::fabs(back.Amount - net) > 0.001 ||
            std::fabs(back.Tax - gross.Tax) > 0.001) {
            // Counts every failure but lists only the first five, to keep the message short.
            if (++failed <= 5)
                failures << net << " -> " << gross.Amount << " -> " << back.Amount << "; ";
        }
    }
    EXPECT_EQ(failed, 0) << failures.str();
}

TEST_F(DefaultTables, EmployerBorneLabourFeeGrossGivesBackTheNetIncome) {
    OpenRates(DefaultRateRecords());
    std::ostringstream failures;
    int failed = 0;
    // The edges are net incomes where the rate changes: 4000 - 640 = 3360, 25000 - 4000 = 21000
    // and 62500 - 13000 = 49500. The last gross amount, less 20 %, is the bracket bound 50000.
    for (double net : NetIncomes(800.01, 150000, {3360, 21000, 49500})) {
        const TaxRuleResult gross = LabourFeeEmployerBorneRule(net);
        const TaxRuleResult back = LabourFeeSelfBorneRule(ToDouble(ToText(gross.Amount)));
        if (gross.IsZeroText || std::fabs(back.Amount - net) > 0.001 ||
            std::fabs(back.Tax - gross.Tax) > 0.001) {
            if (++failed <= 5)
                failures << net << " -> " << gross.Amount << " -> " << back.Amount << "; ";
        }
    }
    EXPECT_EQ(failed, 0) << failures.str();
}

using Boundaries = RateDatabaseTest;

TEST_F(Boundaries, ThresholdOfEachKindAndMode) {
    OpenRates(BoundaryRecords());
    const struct {
        std::string kind, mode;
        int threshold;
    } cases[] = {
        {kWages, kBefore, 3500}, {kWages, kAfter, 3500},     {kLabour, kBefore, 1000},
        {kLabour, kAfter, 1200}, {kRoyalties, kBefore, 900}, {kRoyalties, kAfter, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + "/" + c.mode);
        CurrentKind = c.kind;
        CurrentMode = c.mode;
        // Moves off the first record, so ReadCurrentThreshold has to go back to it by itself; the
        // thresholds in the second record are 0.
        SkipRecords();
        EXPECT_TRUE(ReadCurrentThreshold());
        EXPECT_EQ(CurrentThreshold, c.threshold);
    }
}

TEST_F(Boundaries, ThresholdAndFirstUpperBound) {
    OpenRates(BoundaryRecords());
    // Net labour fee of 4000: (4000 - 1200) / 0.8 = 3500 is a gross of 4700 and a tax of 700. Just
    // above, 4000 / 0.84 gives a tax of 761.90, already rounded to cents. Royalties: 3100 x 70 % x
    // 20 % = 434, and above the bound 3200 x 70 % x 20 % = 448.
    ExpectTaxes({
        {kLabour, kBefore, 1000, 0},
        {kLabour, kBefore, 4000, 600},         // up to Hi1: (I - 1000) x 20 %
        {kLabour, kBefore, 4000 + 5e-8, 600},  // within the tolerance
        {kLabour, kBefore, 4000 + 1e-6, 640},  // above: I less 20 % expenses, x 20 %
        {kLabour, kAfter, 1200, 0},
        {kLabour, kAfter, 4000, 700},
        {kLabour, kAfter, 4000 + 1e-6, 761.9},
        {kRoyalties, kBefore, 900, 0},
        {kRoyalties, kBefore, 4000, 434},
        {kRoyalties, kBefore, 4000 + 1e-6, 448},
    });
}

TEST_F(Boundaries, AmountAtTheThresholdShowsItWithAPaddedZero) {
    OpenRates(BoundaryRecords());
    ExpectCaptions({
        {kLabour, kBefore, 1000, "实发数: 1000\r\n应纳税:    0"},
        {kLabour, kAfter, 1200, "合计数: 1200\r\n应纳税:    0"},
        {kRoyalties, kAfter, 900, "实发数: 900\r\n应纳税:   0"},
    });
}

using DivisionByZero = RateDatabaseTest;

TEST_F(DivisionByZero, EmployerBorneLabourFeeShowsZeroText) {
    // The rate of the first record serves as the expense share in these formulas, so the cases set
    // it to 100 and to 0 to bring each divisor to zero.
    struct {
        const char* name;
        std::vector<RateRecordValues> records;
        double income;
    } cases[] = {
        // All of the income deducted as expenses: the formula up to Hi1 divides by 1 - 100 %.
        {"expense share 100", {{{}, {}, {800, 0, 4000, 100, 0}, {}}}, 3000},
        // No expense share and a bracket rate of 100 %: 1 - 100 % x (1 - 0 %) is 0.
        {"bracket rate 100",
         {{{}, {}, {800, 0, 4000, 0, 0}, {}}, {{}, {}, {0, 4000, 50000, 100, 0}, {}}},
         5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRates(c.records);
        EXPECT_EQ(TaxRuleCaption(Compute(kLabour, kAfter, c.income)), "0");
        // A normal computation follows at once, to show that the zero result does not carry over
        // into the next one.
        OpenRates(ExampleRecords());
        EXPECT_EQ(TaxRuleCaption(Compute(kLabour, kAfter, 3000)), "合计数: 3550\r\n应纳税:  550");
    }
}

using UnreadableRates = RateDatabaseTest;

// Royalties appear once, as both modes give the same result for them.
const struct {
    std::string kind, mode;
} kAllRules[] = {{kWages, kBefore},
                 {kWages, kAfter},
                 {kLabour, kBefore},
                 {kLabour, kAfter},
                 {kRoyalties, kBefore}};

TEST_F(UnreadableRates, NoCurrentDatabaseOrNoRecordGivesZeroText) {
    for (bool opened : {false, true}) {
        CloseAllDatabases();
        // An empty list makes a database that is open and current but has no record; without it
        // there is no current database at all.
        if (opened) OpenRates({});
        for (const auto& rule : kAllRules) {
            SCOPED_TRACE(rule.kind + "/" + rule.mode + (opened ? " empty" : " closed"));
            EXPECT_EQ(TaxRuleCaption(Compute(rule.kind, rule.mode, 8000)), "0");
            // Uses the kind and mode that Compute has just set. A failed read must also leave 0 in
            // CurrentThreshold, not an older threshold.
            EXPECT_FALSE(ReadCurrentThreshold());
            EXPECT_EQ(CurrentThreshold, 0);
        }
    }
}

TEST_F(UnreadableRates, MissingFieldsGiveZeroTextOnlyWhereTheyAreRead) {
    std::vector<FieldInf> wageFields = RateFieldList();
    // The wage group comes first in the field list, so cutting the list keeps it whole. OpenRates
    // skips values whose field number is beyond the list.
    wageFields.resize(kRateGroupFieldCount);  // the wage group alone
    OpenRates(DefaultRateRecords(), wageFields);
    EXPECT_EQ(TaxRuleCaption(Compute(kWages, kBefore, 8000)), "实发数: 7910\r\n应纳税:   90");
    EXPECT_EQ(TaxRuleCaption(Compute(kWages, kAfter, 7910)), "合计数：8000\r\n应纳税:   90");
    for (const auto& rule : kAllRules) {
        if (rule.kind == kWages) continue;
        SCOPED_TRACE(rule.kind + "/" + rule.mode);
        EXPECT_EQ(TaxRuleCaption(Compute(rule.kind, rule.mode, 8000)), "0");
        EXPECT_FALSE(ReadCurrentThreshold());
    }
}

TEST_F(UnreadableRates, TextInARateFieldGivesZeroText) {
    std::vector<FieldInf> fields = RateFieldList();
    // Field numbers count from one, the list from zero. Only the wage and the after-tax labour
    // rates become text, so the before-tax labour rule, which reads its own group, still computes.
    fields[RateField(WageTable, RatePercent) - 1].FieldType = kFieldText;
    fields[RateField(LabourAfterTaxTable, RatePercent) - 1].FieldType = kFieldText;
    OpenRates(DefaultRateRecords(), fields);
    EXPECT_EQ(TaxRuleCaption(Compute(kWages, kBefore, 8000)), "0");
    EXPECT_EQ(TaxRuleCaption(Compute(kWages, kAfter, 8000)), "0");
    EXPECT_EQ(TaxRuleCaption(Compute(kLabour, kAfter, 3000)), "0");
    EXPECT_EQ(TaxRuleCaption(Compute(kLabour, kBefore, 4000)), "实发数: 3360\r\n应纳税:  640");
}

TEST_F(UnreadableRates, RoyaltiesWithoutASecondRecordGiveZeroText) {
    // The reduction for royalties comes from the second record, so one record is not enough for
    // them. A labour fee of 4000 is still within the first record's upper bound and needs no
    // other.
    OpenRates({DefaultRateRecords()[0]});
    EXPECT_EQ(TaxRuleCaption(Compute(kRoyalties, kBefore, 4000)), "0");
    EXPECT_EQ(TaxRuleCaption(Compute(kLabour, kBefore, 4000)), "实发数: 3360\r\n应纳税:  640");
}

TEST(ResultDisplay, NumbersEndInOneColumn) {
    // The shorter number gets blanks in front, whichever line it is on: 45 gets two under 3455,
    // and 6000 gets one over 100.5. The label with the full-width colon has no blank after it, as
    // that sign is as wide as a colon and a blank.
    const struct {
        std::string label;
        double amount, tax;
        std::string caption;
        int pad;
    } cases[] = {
        {"实发数: ", 3455, 45, "实发数: 3455\r\n应纳税:   45", 2},
        {"实发数: ", 6000, 100.5, "实发数:  6000\r\n应纳税: 100.5", 1},
        {"合计数：", 7805, 1950, "合计数：7805\r\n应纳税: 1950", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Starts from a value no case expects, so the count must be set by this call, also where
        // no padding is needed and it is 0.
        PadCounter = -1;
        const std::string caption = TaxResultCaption(c.label, c.amount, c.tax);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(PadCounter, c.pad);
        const size_t split = caption.find("\r\n");
        ASSERT_NE(split, std::string::npos);
        // Equal lengths of the two lines mean that both numbers end in the same column; the 2
        // steps over the CR LF.
        EXPECT_EQ(GetTextLength(caption.substr(0, split)),
                  GetTextLength(caption.substr(split + 2)));
    }
}

}  // namespace
