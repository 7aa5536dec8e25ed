/*
 * Recomputes the whole batch grid and rewrites its totals row. The checked income kind and tax
 * mode pick the rule branch, which a pass applies to each row with an Income. The results then
 * settle LastBatchRow, and the totals go just below it, so the last row can be looked for only
 * after the passes.
 */
#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/batch_globals.h"
#include "batch/batch_list.h"
#include "batch/batch_rules.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

void ApplyToRow(int r, BatchBranch branch, const std::string& incomeText, std::int32_t WageThr) {
    const RowOutcome outcome = ApplyBatchRule(branch, incomeText, WageThr, RuleUse::WholeList);
    // Without a write the row keeps the Tax and AfterTaxAmount it already had.
    if (!outcome.write) return;
    WriteCell(高级表格1, r, Tax, 1, outcome.tax);
    WriteCell(高级表格1, r, AfterTaxAmount, 1, outcome.afterTax);
}

}  // namespace

void ComputeBatch() {
    // The old totals row may lie anywhere in the list, so every row is searched.
    for (int r = 1; r <= MaxBatchRows; ++r) {
        // Left in place, the old totals would be taxed like one more person's Income and counted
        // into the new sums.
        if (ReadCell(高级表格1, r, PersonName) == kTotalsName) {
            for (int c = PersonName; c <= BankCardNo; ++c) WriteCell(高级表格1, r, c, 1, "");
            break;
        }
    }

    // Without a readable rate database no row is computed; the totals are still written.
    const bool ratesReadable = SelectRateDatabase();
    const std::int32_t WageThr = ratesReadable ? ReadWageThreshold() : 0;

    // Every row with an Income is computed, however many rows without one lie between.
    const auto pass = [&](BatchBranch branch) {
        if (!ratesReadable) return;
        for (int r = 1; r <= MaxBatchRows; ++r) {
            const std::string incomeText = ReadCell(高级表格1, r, Income);
            if (!incomeText.empty()) ApplyToRow(r, branch, incomeText, WageThr);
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
    // Royalties have one branch, whichever tax mode is checked.
    if (IsChecked(单选框稿酬2)) pass(BatchBranch::E);

    LastBatchRow = 0;
    for (int r = 1; r <= MaxBatchRows; ++r) {
        if (!ReadCell(高级表格1, r, Income).empty() || !ReadCell(高级表格1, r, Tax).empty() ||
            !ReadCell(高级表格1, r, AfterTaxAmount).empty()) {
            // Takes the row's serial number, not r, and a later row overwrites an earlier one, so
            // the totals rely on serials matching row numbers. With amounts in rows 1, 2 and 5,
            // numbered alike, the result is 5 and the totals land in row 6.
            LastBatchRow = ToInteger(ToDouble(ReadCell(高级表格1, r, SerialNo)));
        }
    }

    MoneySums ColumnSums{0, 0, 0};
    for (int r = 1; r <= LastBatchRow; ++r) AddRowToColumnSums(r, ColumnSums);

    const int t = LastBatchRow + 1;
    WriteCell(高级表格1, t, PersonName, 1, kTotalsName);
    for (int c = Income; c <= AfterTaxAmount; ++c)
        WriteCell(高级表格1, t, c, 1, ColumnSums[c - Income]);
}

void OnComputeButtonClick() {
    ComputeBatch();
}
