// The five batch rules on their own, over small rate databases: what each writes for a whole-list
// computation and for an edited row, and the rate databases no rule may read.

#include "batch/batch_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calculator_rules/rate_fixture.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

constexpr RuleUse kList = RuleUse::WholeList;
constexpr RuleUse kEdit = RuleUse::EditedRow;

struct RuleCase {
    const char* name;
    BatchBranch branch;
    RuleUse use;
    std::string income;
    // The Tax and AfterTaxAmount texts written; none when the row is left as it was.
    std::optional<std::pair<std::string, std::string>> written;
};

using Written = std::pair<std::string, std::string>;

void ExpectOutcomes(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SelectRateDatabase());
        const std::int32_t wageThreshold = ReadWageThreshold();
        const RowOutcome outcome = ApplyBatchRule(c.branch, c.income, wageThreshold, c.use);
        EXPECT_EQ(outcome.write, c.written.has_value());
        if (outcome.write && c.written) {
            EXPECT_EQ(outcome.tax, c.written->first);
            EXPECT_EQ(outcome.afterTax, c.written->second);
        }
    }
}

using BatchRules = RateDatabaseTest;

// The default rates: wage threshold 5000 (3 % to 3000, 10 % less 210 to 12000, ...), labour fee
// threshold 800 with a 20 % expense share, royalties 20 % reduced by 30 %.
TEST_F(BatchRules, DefaultTables) {
    OpenRates(DefaultRateRecords());
    EXPECT_EQ(ReadWageThreshold(), 5000);
    using B = BatchBranch;
    ExpectOutcomes({
        {"WagesTaxed", B::A, kList, "8000", Written{"90", "7910"}},
        {"WagesTaxedEdited", B::A, kEdit, "10000", Written{"290", "9710"}},
        {"WagesGroupedAmount", B::A, kList, "8,000.00", Written{"90", "7910"}},
        {"WagesAtThresholdKeepsTheTypedText", B::A, kList, "5000.00", Written{"", "5000.00"}},
        {"WagesAtThresholdEditedAsToTextWrites", B::A, kEdit, "5000.00", Written{"", "5000"}},
        {"WagesBelowThresholdKeepsTheTypedText", B::A, kList, "4999.99", Written{"", "4999.99"}},
        {"WagesLettersOnly", B::A, kList, "abc", Written{"", "abc"}},
        {"WagesEmptyEdited", B::A, kEdit, "", std::nullopt},
        {"WagesNetTaxed", B::B, kList, "7910", Written{"90", "8000"}},
        {"WagesNetFirstBracket", B::B, kList, "6000", Written{"30.93", "6030.93"}},
        {"WagesNetBelowThreshold", B::B, kList, "4000", Written{"", "4000"}},
        // Tax 0.0083: the whole list tests it to three places, an edited row to two.
        {"WagesNetTaxBelowHalfACent", B::B, kList, "5000.108", Written{"0", "5000.11"}},
        {"WagesNetTaxBelowHalfACentEdited", B::B, kEdit, "5000.108", Written{"", "5000.108"}},
        {"WagesNetEmptyEdited", B::B, kEdit, "", std::nullopt},
        {"LabourWithinFirstRecord", B::C, kList, "3000", Written{"440", "2560"}},
        {"LabourThirdBracket", B::C, kList, "30000", Written{"5200", "24800"}},
        {"LabourBelowThreshold", B::C, kList, "700", Written{"", "700"}},
        {"LabourBelowThresholdEdited", B::C, kEdit, "700.0", Written{"", "700"}},
        {"LabourEmptyEdited", B::C, kEdit, "", Written{"", "0"}},
        {"LabourNetWithinFirstRecord", B::D, kList, "3000", Written{"550", "3550"}},
        {"LabourNetThirdBracket", B::D, kList, "21000", Written{"4000", "25000"}},
        {"LabourNetBelowThreshold", B::D, kList, "700", Written{"", "700"}},
        {"LabourNetEmptyEdited", B::D, kEdit, "", Written{"", "0"}},
        {"RoyaltiesWithinFirstRecord", B::E, kList, "3000", Written{"308", "2692"}},
        {"RoyaltiesAboveFirstRecord", B::E, kList, "5000", Written{"560", "4440"}},
        {"RoyaltiesAtThresholdReformatted", B::E, kList, "800.00", Written{"0", "800"}},
        {"RoyaltiesAtThresholdEdited", B::E, kEdit, "800.00", Written{"", "800"}},
        {"RoyaltiesLettersOnly", B::E, kList, "abc", Written{"0", "0"}},
        {"RoyaltiesEmptyEdited", B::E, kEdit, "", std::nullopt},
    });
}

// Changed tables: amounts beyond every bracket, a fractional percent, an expense share of 100 %.
TEST_F(BatchRules, ChangedTables) {
    std::vector<RateRecordValues> records = DefaultRateRecords();
    records[6].wage[2] = 100000;  // no wage bracket above a taxable 100000
    records[0].labourBeforeTax[3] = 20.5;
    records[2].labourBeforeTax[3] = 30.5;
    records[0].labourAfterTax[3] = 100;
    OpenRates(records);
    using B = BatchBranch;
    ExpectOutcomes({
        {"WagesBeyondEveryBracketAtThreePercent", B::A, kList, "200000", Written{"5850", "194150"}},
        {"WagesNetBeyondEveryBracketAtThreePercent", B::B, kList, "200000",
         Written{"6030.93", "206030.93"}},
        // Within record 1 the rate keeps its fraction: (3000 - 800) x 20.5 %.
        {"LabourFractionalRate", B::C, kList, "3000", Written{"451", "2549"}},
        // Above it the expense share is the whole percent: (30000 - 20 %) x 30.5 % - 2000.
        {"LabourExpenseShareIsTheWholePercent", B::C, kList, "30000", Written{"5320", "24680"}},
        {"LabourNetExpenseShareOfAllLeavesNoAmount", B::D, kList, "3000", Written{"", "3000"}},
        {"LabourNetExpenseShareOfAllEdited", B::D, kEdit, "3000", Written{"", "3000"}},
    });
}

// A database the rules cannot read from whole is refused before any rule reads it.
TEST_F(BatchRules, UnreadableRateDatabases) {
    std::vector<FieldInf> fewFields = RateFieldList();
    fewFields.resize(12);
    OpenRates({}, RateFieldList());
    EXPECT_FALSE(SelectRateDatabase()) << "no records";
    OpenRates(DefaultRateRecords(), fewFields);
    EXPECT_FALSE(SelectRateDatabase()) << "12 fields";
    CloseAllDatabases();
    EXPECT_FALSE(SelectRateDatabase()) << "not open";
    OpenRates(DefaultRateRecords());
    EXPECT_TRUE(SelectRateDatabase());
}

}  // namespace
