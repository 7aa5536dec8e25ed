/*
 * Writes the edited grid back to the table that the radios select, then unloads the window. The
 * cells are first gathered as texts, then stored in two passes over the records: the five number
 * fields, then the remarks.
 */
#include "platform/grid/grid.h"
#include "platform/tabledb/tabledb.h"
#include "rate_editor/rate_editor.h"
#include "rate_editor/rate_editor_controls.h"
#include "rates/rates.h"

void OnRateSaveClick() {
    GroupTexts texts;
    const int offset = SelectedFieldOffset();
    for (int r = 1; r <= 9; ++r) {
        for (int n = 1; n <= 6; ++n) {
            if (const auto cell = RateTableCell(r, n))
                texts(r, n) = ReadCell(高级表格税率表, cell->row, cell->column);
        }
    }

    SetCursorCell(高级表格税率表, 1, 2);
    // Without the rate database nothing is written: no other database may take the values.
    const bool selected = SelectDatabase(kRateDatabaseAlias);
    MoveFirst();
    SetCursorCell(高级表格税率表, 1, 1);
    if (selected) {
        // Only the fields the grid shows are written.
        for (int r = 1; r <= 9; ++r) {
            for (int n = Threshold; n <= QuickDeduction; ++n) {
                // With offset 6, the RatePercent of record 3 comes from cell (7, 5) and goes to
                // field 10.
                if (RateTableCell(r, n)) WriteField(offset + n, ToInteger(texts(r, n)));
            }
            SkipRecords();
        }
        // The first pass has moved on nine records, so the remarks must start from the top again.
        MoveFirst();
        for (int r = 1; r <= 9 && RateTableCell(r, Remark); ++r) {
            WriteField(offset + Remark, texts(r, Remark));
            SkipRecords();
        }
    }
    UnloadWindow("RateTableWindow");
}

std::optional<bool> OnRateWindowQueryClose() {
    SetCursorCell(高级表格税率表, 1, 2);
    SetCursorCell(高级表格税率表, 1, 1);
    return std::nullopt;
}
