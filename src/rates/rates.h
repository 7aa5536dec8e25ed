#pragma once
// The rate database: the file 设置税率表.dat beside the program, opened under the alias
// 设置税率表 with the access password of the build. Nine records; each record holds bracket i of
// the four rate tables, one RateGroup of six fields per table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tabledb/tabledb.h"

inline constexpr const char* kRateDatabaseAlias = "设置税率表";
inline constexpr const char* kRateDatabaseFileName = "设置税率表.dat";

inline constexpr int kRateRecordCount = 9;
inline constexpr int kRateGroupFieldCount = 6;
inline constexpr int kRateFieldCount = 4 * kRateGroupFieldCount;
inline constexpr int kRateRemarkLength = 40;  // GBK bytes

// Field offset of each table's RateGroup within a record.
enum RateTable : int {
    WageTable = 0,
    LabourBeforeTaxTable = 6,
    LabourAfterTaxTable = 12,
    RoyaltyTable = 18,
};
inline constexpr std::array<RateTable, 4> kRateTables = {WageTable, LabourBeforeTaxTable,
                                                         LabourAfterTaxTable, RoyaltyTable};

// The fields of a RateGroup in order, numbered from 1: table + field is the field number.
enum RateGroupField : int {
    Threshold = 1,  // meaningful in record 1 only
    LowerBound = 2,
    UpperBound = 3,
    RatePercent = 4,
    QuickDeduction = 5,
    Remark = 6,  // a text no computation reads
};

constexpr int RateField(RateTable table, RateGroupField field) {
    return static_cast<int>(table) + static_cast<int>(field);
}

// The 24 fields: five numbers (doubles) and a remark text per table.
std::vector<FieldInf> RateFieldList();

// The access password of the rate database, a setting of the build.
std::string RateDatabasePassword();

// The default rate database, a complete enciphered file, to be written out byte for byte.
std::span<const std::uint8_t> DefaultRateImage();

// One RateGroup of the default rates.
struct RateGroupDefaults {
    double threshold;
    double lowerBound;
    double upperBound;
    double ratePercent;
    double quickDeduction;
    std::string_view remark;
};

// The default rates: the monthly amounts of the law in force. kDefaultRates[t][r] is the group of
// table kRateTables[t] in record r + 1; records not listed are all 0 with an empty remark.
inline constexpr RateGroupDefaults kDefaultRates[4][kRateRecordCount] = {
    // WageTable: bounds on the taxable amount after the threshold.
    {
        {5000, 0, 3000, 3, 0, "不超过3000元的部分"},
        {0, 3000, 12000, 10, 210, "超过3000元至12000元的部分"},
        {0, 12000, 25000, 20, 1410, "超过12000元至25000元的部分"},
        {0, 25000, 35000, 25, 2660, "超过25000元至35000元的部分"},
        {0, 35000, 55000, 30, 4410, "超过35000元至55000元的部分"},
        {0, 55000, 80000, 35, 7160, "超过55000元至80000元的部分"},
        {0, 80000, 2000000000, 45, 15160, "超过80000元的部分"},
    },
    // LabourBeforeTaxTable: bounds on the income before tax.
    {
        {800, 0, 4000, 20, 0, "每次收入不超过4000元"},
        {0, 4000, 25000, 20, 0, "每次收入超过4000元至25000元"},
        {0, 25000, 62500, 30, 2000, "每次收入超过25000元至62500元"},
        {0, 62500, 2000000000, 40, 7000, "每次收入超过62500元"},
    },
    // LabourAfterTaxTable: bounds on the net income.
    {
        {800, 0, 3360, 20, 0, "不含税收入不超过3360元"},
        {0, 3360, 21000, 20, 0, "不含税收入超过3360元至21000元"},
        {0, 21000, 49500, 30, 2000, "不含税收入超过21000元至49500元"},
        {0, 49500, 2000000000, 40, 7000, "不含税收入超过49500元"},
    },
    // RoyaltyTable: record 1 the rate, record 2 the reduction of the tax.
    {
        {800, 0, 4000, 20, 0, "适用比例税率20%"},
        {0, 0, 0, 30, 0, "按应纳税额减征30%"},
    },
};

// The default value of a field (1 to 24) in a record (1 to 9): a double, or the remark's text.
Value DefaultRateValue(int record, int fieldNumber);
