#pragma once
// Small rate databases for the rule tests, in the layout of the rate database (four groups of
// Threshold, LowerBound, UpperBound, RatePercent, QuickDeduction, Remark), written in a
// temporary folder and opened under its alias.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/temp_folder.h"

// Threshold, LowerBound, UpperBound, RatePercent, QuickDeduction.
using RateGroupValues = std::array<double, 5>;

struct RateRecordValues {
    RateGroupValues wage{};
    RateGroupValues labourBeforeTax{};
    RateGroupValues labourAfterTax{};
    RateGroupValues royalty{};
};

// The default rate tables, record by record.
inline std::vector<RateRecordValues> DefaultRateRecords() {
    std::vector<RateRecordValues> records(kRateRecordCount);
    for (int r = 0; r < kRateRecordCount; ++r) {
        RateGroupValues* groups[] = {&records[r].wage, &records[r].labourBeforeTax,
                                     &records[r].labourAfterTax, &records[r].royalty};
        for (int t = 0; t < 4; ++t) {
            const RateGroupDefaults& d = kDefaultRates[t][r];
            *groups[t] = {d.threshold, d.lowerBound, d.upperBound, d.ratePercent, d.quickDeduction};
        }
    }
    return records;
}

class RateDatabaseTest : public testing::Test {
protected:
    void TearDown() override { CloseAllDatabases(); }

    // Creates and opens a rate database holding these records; it becomes the current database.
    void OpenRates(const std::vector<RateRecordValues>& records,
                   const std::vector<FieldInf>& fields = RateFieldList()) {
        CloseAllDatabases();
        const std::string file = folder_.File("rates" + std::to_string(++files_) + ".dat");
        ASSERT_TRUE(CreateDatabase(file, fields));
        ASSERT_TRUE(OpenTableDatabase(file, kRateDatabaseAlias));
        const int fieldCount = static_cast<int>(fields.size());
        for (const RateRecordValues& record : records) {
            ASSERT_TRUE(AppendRecord());
            const RateGroupValues* groups[] = {&record.wage, &record.labourBeforeTax,
                                               &record.labourAfterTax, &record.royalty};
            for (int g = 0; g < 4; ++g) {
                for (int n = 0; n < 5; ++n) {
                    const int field = kRateTables[g] + n + 1;
                    if (field <= fieldCount) {
                        ASSERT_TRUE(WriteField(field, (*groups[g])[n]));
                    }
                }
            }
        }
        MoveFirst();
    }

    TempFolder folder_{"rules"};
    int files_ = 0;
};
