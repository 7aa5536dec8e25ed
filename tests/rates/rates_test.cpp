/*
 * Checks the default rate database by writing its image to a temporary file before each test and
 * reading it back through the table database functions. One test compares the fields with
 * DefaultRateValue, another with figures written out by hand, so an error shared by the image and
 * that function still shows. The others cover the length of the remarks and the refusal of a
 * missing or wrong password. Reads go to the selected database at its current record, so the order
 * of opening, moving and reading matters.
 */
#include "rates/rates.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/text/text.h"

namespace {

namespace fs = std::filesystem;

class DefaultRates : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the file.
        ASSERT_TRUE(WriteBytesToFile(file_, ToBytes(DefaultRateImage())));
    }
    // TearDown runs before the members are destroyed, so the database is closed while temp_ still
    // exists.
    void TearDown() override { CloseAllDatabases(); }
    // Must stay above folder_ and file_: members are initialized in order of declaration, and both
    // take their paths from it.
    TempFolder temp_{"rates_test"};
    const std::string folder_ = temp_.path();
    const std::string file_ = temp_.File(kRateDatabaseFileName);
};

TEST_F(DefaultRates, ImageOpensWithThePasswordAndHoldsTheDefaults) {
    ASSERT_TRUE(OpenTableDatabase(file_, kRateDatabaseAlias, RateDatabasePassword()));
    ASSERT_TRUE(SelectDatabase(kRateDatabaseAlias));
    const auto fields = RateFieldList();
    ASSERT_EQ(GetFieldCount(), kRateFieldCount);
    ASSERT_EQ(GetRecordCount(), kRateRecordCount);
    // Field numbers start at 1, the list at 0.
    for (int f = 1; f <= kRateFieldCount; ++f) EXPECT_EQ(GetFieldName(f), fields[f - 1].FieldName);

    ASSERT_TRUE(MoveFirst());
    for (int record = 1; record <= kRateRecordCount; ++record) {
        for (int field = 1; field <= kRateFieldCount; ++field) {
            EXPECT_EQ(ReadField(field), DefaultRateValue(record, field))
                << "record " << record << ", field " << field;
        }
        SkipRecords();
    }
}

// The law's figures, spelled out once more so that a slip in the data table shows.
TEST_F(DefaultRates, TablesHoldTheMonthlyAmountsOfTheLaw) {
    // The rows can be checked against each other. Wage deduction of record 3: 12000 x (20% - 10%)
    // + 210 = 1410. After-tax bound of record 3: 62500 before tax, of which 80% or 50000 is taxed,
    // 50000 x 30% - 2000 = 13000, leaving 49500. The all-zero rows pin the first record past a
    // table's last bracket, or a later one.
    struct Bracket {
        RateTable table;
        int record;
        double lower, upper, rate, deduction;
    } brackets[] = {
        {WageTable, 1, 0, 3000, 3, 0},
        {WageTable, 2, 3000, 12000, 10, 210},
        {WageTable, 3, 12000, 25000, 20, 1410},
        {WageTable, 4, 25000, 35000, 25, 2660},
        {WageTable, 5, 35000, 55000, 30, 4410},
        {WageTable, 6, 55000, 80000, 35, 7160},
        {WageTable, 7, 80000, 2000000000, 45, 15160},
        {WageTable, 8, 0, 0, 0, 0},
        {LabourBeforeTaxTable, 1, 0, 4000, 20, 0},
        {LabourBeforeTaxTable, 2, 4000, 25000, 20, 0},
        {LabourBeforeTaxTable, 3, 25000, 62500, 30, 2000},
        {LabourBeforeTaxTable, 4, 62500, 2000000000, 40, 7000},
        {LabourBeforeTaxTable, 5, 0, 0, 0, 0},
        {LabourAfterTaxTable, 1, 0, 3360, 20, 0},
        {LabourAfterTaxTable, 2, 3360, 21000, 20, 0},
        {LabourAfterTaxTable, 3, 21000, 49500, 30, 2000},
        {LabourAfterTaxTable, 4, 49500, 2000000000, 40, 7000},
        {LabourAfterTaxTable, 9, 0, 0, 0, 0},
        {RoyaltyTable, 1, 0, 4000, 20, 0},
        {RoyaltyTable, 2, 0, 0, 30, 0},
        {RoyaltyTable, 3, 0, 0, 0, 0},
    };
    ASSERT_TRUE(OpenTableDatabase(file_, kRateDatabaseAlias, RateDatabasePassword()));
    for (const auto& b : brackets) {
        SCOPED_TRACE("table at " + std::to_string(b.table) + ", record " +
                     std::to_string(b.record));
        ASSERT_TRUE(MoveFirst());
        // One step fewer than the record number: record 1 needs none, record 7 needs six.
        for (int r = 1; r < b.record; ++r) SkipRecords();
        // Value compares the held type as well as the content, so a number stored as text would
        // fail.
        EXPECT_EQ(ReadField(RateField(b.table, LowerBound)), Value(b.lower));
        EXPECT_EQ(ReadField(RateField(b.table, UpperBound)), Value(b.upper));
        EXPECT_EQ(ReadField(RateField(b.table, RatePercent)), Value(b.rate));
        EXPECT_EQ(ReadField(RateField(b.table, QuickDeduction)), Value(b.deduction));
        // The threshold stands in record 1 alone, 5000 for wages and 800 for the other tables;
        // later records must hold 0.
        const double threshold = b.record == 1 ? (b.table == WageTable ? 5000 : 800) : 0;
        EXPECT_EQ(ReadField(RateField(b.table, Threshold)), Value(threshold));
    }
}

TEST_F(DefaultRates, RemarksAreChineseAndFitTheirField) {
    ASSERT_TRUE(OpenTableDatabase(file_, kRateDatabaseAlias, RateDatabasePassword()));
    // Read without selecting or moving first: a successful open must leave this database selected
    // at record 1.
    EXPECT_EQ(ReadField(RateField(WageTable, Remark)), Value(std::string("不超过3000元的部分")));
    for (int record = 1; record <= kRateRecordCount; ++record) {
        for (RateTable table : kRateTables) {
            // std::get throws if a default remark is not text, which fails the test.
            const std::string remark =
                std::get<std::string>(DefaultRateValue(record, RateField(table, Remark)));
            EXPECT_LE(GetTextLength(remark), kRateRemarkLength) << remark;
        }
    }
}

TEST_F(DefaultRates, ImageDoesNotOpenWithoutTheRightPassword) {
    // The lambda lets the snapshot be const. It uses EXPECT because ASSERT returns without a value
    // and would not compile here.
    const Bytes before = [&] {
        Bytes b;
        EXPECT_TRUE(ReadBytesFromFile(file_, b));
        return b;
    }();
    EXPECT_FALSE(OpenTableDatabase(file_, kRateDatabaseAlias));
    std::string wrong = RateDatabasePassword();
    // Changes only the last character, and always to a different one: '0' becomes '1', anything
    // else becomes '0'. The length stays right, so only the content can cause the refusal.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    EXPECT_FALSE(OpenTableDatabase(file_, kRateDatabaseAlias, wrong));
    Bytes after;
    ASSERT_TRUE(ReadBytesFromFile(file_, after));
    // A refused open must not write to the file.
    EXPECT_EQ(after, before);
    EXPECT_EQ(after, ToBytes(DefaultRateImage()));
}

}  // namespace
