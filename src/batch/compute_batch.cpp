#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/batch_rules.h"
#include "calculator/globals.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

void ApplyToRow(int r, BatchBranch branch, const std::string& incomeText, std::int32_t WageThr) {
    const RowOutcome outcome = ApplyBatchRule(branch, incomeText, WageThr, RuleUse::WholeList);
    if (!outcome.write) return;
    WriteCell(高级表格1, r, Tax, 1, outcome.tax);
    WriteCell(高级表格1, r, AfterTaxAmount, 1, outcome.afterTax);
}

}  // namespace

void ComputeBatch() {
    for (int r = 1; r <= TotalsSearchRows; ++r) {
        if (ReadCell(高级表格1, r, PersonName) == kTotalsName) {
            for (int c = PersonName; c <= BankCardNo; ++c) WriteCell(高级表格1, r, c, 1, "");
            break;
        }
    }

    // Without a readable rate database no row is computed; the totals are still written.
    const bool ratesReadable = SelectRateDatabase();
    const std::int32_t WageThr = ratesReadable ? ReadWageThreshold() : 0;

    int emptyIncomes = 0;
    const auto pass = [&](BatchBranch branch) {
        if (!ratesReadable) return;
        for (int r = 1; r <= MaxBatchRows; ++r) {
            const std::string incomeText = ReadCell(高级表格1, r, Income);
            if (incomeText.empty()) {
                if (++emptyIncomes > MaxEmptyIncomes) {
                    emptyIncomes = 0;
                    return;
                }
                continue;
            }
            ApplyToRow(r, branch, incomeText, WageThr);
        }
    };
    if (IsChecked(单选框薪金2)) {
        if (IsChecked(单选框税前2)) pass(BatchBranch::A);
        if (IsChecked(单选框税后2)) pass(BatchBranch::B);
    }
    if (IsChecked(单选框劳务费2)) {
        if (IsChecked(单选框税前2)) pass(BatchBranch::C);
        if (IsChecked(单选框税后2)) pass(BatchBranch::D);
    }
    if (IsChecked(单选框稿酬2)) pass(BatchBranch::E);

    LastBatchRow = 0;
    for (int r = 1; r <= MaxBatchRows; ++r) {
        if (!ReadCell(高级表格1, r, Income).empty() || !ReadCell(高级表格1, r, Tax).empty() ||
            !ReadCell(高级表格1, r, AfterTaxAmount).empty()) {
            LastBatchRow = ToInteger(ToDouble(ReadCell(高级表格1, r, SerialNo)));
        }
    }

    double incomeSum = 0;
    double taxSum = 0;
    double afterTaxSum = 0;
    for (int r = 1; r <= LastBatchRow; ++r) {
        incomeSum += ToDouble(ReadCell(高级表格1, r, Income));
        taxSum += ToDouble(ReadCell(高级表格1, r, Tax));
        afterTaxSum += ToDouble(ReadCell(高级表格1, r, AfterTaxAmount));
    }

    const int t = LastBatchRow + 1;
    WriteCell(高级表格1, t, PersonName, 1, kTotalsName);
    WriteCell(高级表格1, t, Income, 1, incomeSum);
    WriteCell(高级表格1, t, Tax, 1, taxSum);
    WriteCell(高级表格1, t, AfterTaxAmount, 1, afterTaxSum);
}

void OnComputeButtonClick() {
    ComputeBatch();
}
