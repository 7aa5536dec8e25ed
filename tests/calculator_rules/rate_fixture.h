#pragma once
// Small rate databases for the rule tests: 24 fields in four groups of six (Threshold,
// LowerBound, UpperBound, RatePercent, QuickDeduction, Remark), written in a temporary folder
// and opened under the rate database's alias.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tabledb/tabledb.h"

// Threshold, LowerBound, UpperBound, RatePercent, QuickDeduction.
using RateGroupValues = std::array<double, 5>;

struct RateRecordValues {
    RateGroupValues wage{};
    RateGroupValues labourBeforeTax{};
    RateGroupValues labourAfterTax{};
    RateGroupValues royalty{};
};

inline std::vector<FieldInf> RateFieldList(int groups = 4) {
    static const char* const kGroups[] = {"薪金", "劳务税前", "劳务税后", "稿费"};
    static const char* const kNames[] = {"起征点", "下限", "上限", "税率", "速算扣除数", "备注"};
    std::vector<FieldInf> fields;
    for (int g = 0; g < groups; ++g) {
        for (int n = 0; n < 6; ++n) {
            const bool remark = n == 5;
            fields.push_back(FieldInf{std::string(kGroups[g]) + kNames[n],
                                      remark ? kFieldText : kFieldDouble, remark ? 40 : 20});
        }
    }
    return fields;
}

// The default rate tables.
inline std::vector<RateRecordValues> DefaultRateRecords() {
    return {
        {{5000, 0, 3000, 3, 0},
         {800, 0, 4000, 20, 0},
         {800, 0, 3360, 20, 0},
         {800, 0, 4000, 20, 0}},
        {{0, 3000, 12000, 10, 210},
         {0, 4000, 25000, 20, 0},
         {0, 3360, 21000, 20, 0},
         {0, 0, 0, 30, 0}},
        {{0, 12000, 25000, 20, 1410}, {0, 25000, 62500, 30, 2000}, {0, 21000, 49500, 30, 2000}, {}},
        {{0, 25000, 35000, 25, 2660},
         {0, 62500, 2000000000, 40, 7000},
         {0, 49500, 2000000000, 40, 7000},
         {}},
        {{0, 35000, 55000, 30, 4410}, {}, {}, {}},
        {{0, 55000, 80000, 35, 7160}, {}, {}, {}},
        {{0, 80000, 2000000000, 45, 15160}, {}, {}, {}},
        {},
        {},
    };
}

class RateDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rules-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        CloseAllDatabases();
        std::filesystem::remove_all(folder_);
    }

    // Creates and opens a rate database holding these records; it becomes the current database.
    void OpenRates(const std::vector<RateRecordValues>& records,
                   const std::vector<FieldInf>& fields = RateFieldList()) {
        CloseAllDatabases();
        const std::string file = (folder_ / ("rates" + std::to_string(++files_) + ".dat")).string();
        ASSERT_TRUE(CreateDatabase(file, fields));
        ASSERT_TRUE(OpenTableDatabase(file, "设置税率表"));
        const int fieldCount = static_cast<int>(fields.size());
        for (const RateRecordValues& record : records) {
            ASSERT_TRUE(AppendRecord());
            const RateGroupValues* groups[] = {&record.wage, &record.labourBeforeTax,
                                               &record.labourAfterTax, &record.royalty};
            for (int g = 0; g < 4; ++g) {
                for (int n = 0; n < 5; ++n) {
                    const int field = g * 6 + n + 1;
                    if (field <= fieldCount) {
                        ASSERT_TRUE(WriteField(field, (*groups[g])[n]));
                    }
                }
            }
        }
        MoveFirst();
    }

    std::filesystem::path folder_;
    int files_ = 0;
};
