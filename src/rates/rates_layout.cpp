/*
 * Defines the field list of the rate database and looks up its default values. Both count fields
 * in the same order, six per table, so a change to the order of tables or fields must be made in
 * both.
 */
#include "rates/rate_password.h"
#include "rates/rates.h"

std::vector<FieldInf> RateFieldList() {
    static const char* const kTableNames[] = {"薪金", "劳务税前", "劳务税后", "稿酬"};
    static const char* const kGroupNames[] = {"起征点", "下限",       "上限",
                                              "税率",   "速算扣除数", "备注"};
    std::vector<FieldInf> fields;
    for (const char* table : kTableNames) {
        for (int n = 0; n < kRateGroupFieldCount; ++n) {
            const bool remark = n + 1 == Remark;
            // Field 10, for example, is named 劳务税前税率.
            fields.push_back({std::string(table) + kGroupNames[n],
                              remark ? kFieldText : kFieldDouble, remark ? kRateRemarkLength : 0});
        }
    }
    return fields;
}

std::string RateDatabasePassword() {
    return kRateDatabasePasswordSetting;
}

Value DefaultRateValue(int record, int fieldNumber) {
    if (record < 1 || record > kRateRecordCount || fieldNumber < 1 ||
        fieldNumber > kRateFieldCount) {
        // Out of range gives the number 0 even where a remark might be expected.
        return 0.0;
    }
    // Field 10 gives table index 9 / 6 = 1 and group field 9 % 6 + 1 = 4, RatePercent; in record 3
    // that is 30.
    const RateGroupDefaults& group =
        kDefaultRates[(fieldNumber - 1) / kRateGroupFieldCount][record - 1];
    switch ((fieldNumber - 1) % kRateGroupFieldCount + 1) {
        case Threshold:
            return group.threshold;
        case LowerBound:
            return group.lowerBound;
        case UpperBound:
            return group.upperBound;
        case RatePercent:
            return group.ratePercent;
        case QuickDeduction:
            return group.quickDeduction;
        default:
            return std::string(group.remark);
    }
}
