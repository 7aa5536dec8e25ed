#include "platform/grid/grid.h"
#include "platform/tabledb/tabledb.h"
#include "rate_editor/rate_editor.h"
#include "rate_editor/rate_editor_controls.h"
#include "rates/rates.h"

void OnRateSaveClick() {
    GroupTexts texts;
    const int o = SelectedFieldOffset();
    for (int r = 1; r <= 6; ++r) texts(r, Remark) = ReadCell(高级表格税率表, 1, r + 2);
    for (int r = 2; r <= 7; ++r) texts(r, Threshold) = ReadCell(高级表格税率表, 2, r + 1);
    texts(1, Threshold) = ReadCell(高级表格税率表, 5, 1);
    for (int r = 1; r <= 9; ++r) texts(r, LowerBound) = ReadCell(高级表格税率表, r + 4, 2);
    for (int r = 1; r <= 9; ++r) texts(r, UpperBound) = ReadCell(高级表格税率表, r + 4, 4);
    for (int r = 1; r <= 9; ++r) texts(r, RatePercent) = ReadCell(高级表格税率表, r + 4, 5);
    for (int r = 1; r <= 9; ++r) texts(r, QuickDeduction) = ReadCell(高级表格税率表, r + 4, 7);

    SetCursorCell(高级表格税率表, 1, 2);
    // Without the rate database nothing is written: no other database may take the values.
    const bool selected = SelectDatabase(kRateDatabaseAlias);
    MoveFirst();
    SetCursorCell(高级表格税率表, 1, 1);
    if (selected) {
        for (int r = 1; r <= 9; ++r) {
            if (r <= 7) WriteField(o + Threshold, ToInteger(texts(r, Threshold)));
            WriteField(o + LowerBound, ToInteger(texts(r, LowerBound)));
            WriteField(o + UpperBound, ToInteger(texts(r, UpperBound)));
            WriteField(o + RatePercent, ToInteger(texts(r, RatePercent)));
            WriteField(o + QuickDeduction, ToInteger(texts(r, QuickDeduction)));
            SkipRecords();
        }
        MoveFirst();
        for (int r = 1; r <= 6; ++r) {
            WriteField(o + Remark, texts(r, Remark));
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
