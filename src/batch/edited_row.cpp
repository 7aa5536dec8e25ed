/*
 * Recomputes the cursor row when its Income cell is edited, through the same rule branches as the
 * whole list but with RuleUse::EditedRow. Edits in other columns compute nothing. Wages are
 * compared with the threshold before a rule runs, while the other kinds go straight to their rule.
 */
#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/batch_rules.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

void RecomputeCursorRow(BatchBranch branch, std::int32_t WageThr) {
    const std::string incomeText = ReadCell(高级表格1, GetCursorRow(高级表格1), Income);
    // An empty Income reaches the rule without this selection; a filled one stops here when the
    // database cannot be selected.
    if (!incomeText.empty() && !SelectRateDatabase()) return;
    const RowOutcome outcome = ApplyBatchRule(branch, incomeText, WageThr, RuleUse::EditedRow);
    if (!outcome.write) return;
    WriteCell(高级表格1, GetCursorRow(高级表格1), Tax, 1, outcome.tax);
    WriteCell(高级表格1, GetCursorRow(高级表格1), AfterTaxAmount, 1, outcome.afterTax);
}

}  // namespace

void OnBatchGridCellEdited() {
    if (IsChecked(单选框薪金2) && GetCursorColumn(高级表格1) == Income) {
        if (!SelectRateDatabase()) return;
        const std::int32_t WageThr = ReadWageThreshold();
        const double I = ToDouble(ReadCell(高级表格1, GetCursorRow(高级表格1), Income));
        if (Below(I, WageThr)) {
            ShowMessageBox("  个人所得收入小于纳税标准, 不计税! . . .    ", 0);
            // Leaves the Tax and AfterTaxAmount cells of the row as they were.
            return;
        }
        if (IsChecked(单选框税前2)) RecomputeCursorRow(BatchBranch::A, WageThr);
        if (IsChecked(单选框税后2)) RecomputeCursorRow(BatchBranch::B, WageThr);
    }
    if (IsChecked(单选框劳务费2) && IsChecked(单选框税前2) &&
        GetCursorColumn(高级表格1) == Income) {
        // The threshold is read for wages alone, so the other kinds pass 0.
        RecomputeCursorRow(BatchBranch::C, 0);
    }
    if (IsChecked(单选框劳务费2) && IsChecked(单选框税后2) &&
        GetCursorColumn(高级表格1) == Income) {
        RecomputeCursorRow(BatchBranch::D, 0);
    }
    if (IsChecked(单选框稿酬2) && GetCursorColumn(高级表格1) == Income) {
        RecomputeCursorRow(BatchBranch::E, 0);
    }
}
