/*
 * Brings the selected table from the rate database into the grid. Two mappings carry this, and the
 * save relies on both as well: radios to field offset, and record and field to grid cell. They
 * must stay the same for loading and saving, or values would return to other fields than they came
 * from.
 */
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rate_editor/rate_editor.h"
#include "rate_editor/rate_editor_controls.h"
#include "rates/rates.h"

int SelectedFieldOffset() {
    // 单选框个税 is not asked: 0, the wage table, is what remains when none of the other three is
    // checked.
    int offset = 0;
    if (IsChecked(单选框劳务前)) offset = 6;
    if (IsChecked(单选框劳务后)) offset = 12;
    if (IsChecked(单选框稿酬税表)) offset = 18;
    return offset;
}

std::optional<GridCell> RateTableCell(int record, int field) {
    switch (field) {
        case Remark:
            if (record <= 6) return GridCell{1, record + 2};
            break;
        case Threshold:
            if (record == 1) return GridCell{5, 1};
            // Record 2 lands in cell (2, 3) and record 7 in (2, 8).
            if (record <= 7) return GridCell{2, record + 1};
            break;
        case LowerBound:
            return GridCell{record + 4, 2};
        case UpperBound:
            return GridCell{record + 4, 4};
        case RatePercent:
            return GridCell{record + 4, 5};
        case QuickDeduction:
            return GridCell{record + 4, 7};
    }
    return std::nullopt;
}

void ShowRateTable() {
    GroupTexts texts;
    // The database is missing only after a restore that could neither write nor reopen it; the
    // grid then keeps what it shows.
    if (!SelectDatabase(kRateDatabaseAlias)) return;
    MoveFirst();
    const int offset = SelectedFieldOffset();
    for (int r = 1; r <= 9; ++r) {
        // For the royalty table the offset is 18, so this reads fields 19 to 24.
        for (int n = 1; n <= 6; ++n) texts(r, n) = ToText(ReadField(offset + n));
        SkipRecords();
    }

    for (int n = 1; n <= 6; ++n) {
        for (int r = 1; r <= 9; ++r) {
            if (const auto cell = RateTableCell(r, n))
                WriteCell(高级表格税率表, cell->row, cell->column, 1, texts(r, n));
        }
    }
}

void OnIncomeTaxRadioClick() {
    ShowRateTable();
}

void OnLabourBeforeRadioClick() {
    ShowRateTable();
}

void OnLabourAfterRadioClick() {
    ShowRateTable();
}

void OnRoyaltyTableRadioClick() {
    ShowRateTable();
}
