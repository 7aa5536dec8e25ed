#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rate_editor/rate_editor.h"
#include "rate_editor/rate_editor_controls.h"
#include "rates/rates.h"

int SelectedFieldOffset() {
    int o = 0;
    if (IsChecked(单选框劳务前)) o = 6;
    if (IsChecked(单选框劳务后)) o = 12;
    if (IsChecked(单选框稿酬税表)) o = 18;
    return o;
}

void ShowRateTable() {
    GroupTexts texts;
    // The database is missing only after a restore that could neither write nor reopen it; the
    // grid then keeps what it shows.
    if (!SelectDatabase(kRateDatabaseAlias)) return;
    MoveFirst();
    const int o = SelectedFieldOffset();
    for (int r = 1; r <= 9; ++r) {
        for (int n = 1; n <= 6; ++n) texts(r, n) = ToText(ReadField(o + n));
        SkipRecords();
    }

    for (int r = 1; r <= 6; ++r) WriteCell(高级表格税率表, 1, r + 2, 1, texts(r, Remark));
    for (int r = 2; r <= 7; ++r) WriteCell(高级表格税率表, 2, r + 1, 1, texts(r, Threshold));
    WriteCell(高级表格税率表, 5, 1, 1, texts(1, Threshold));
    for (int r = 1; r <= 9; ++r) WriteCell(高级表格税率表, r + 4, 2, 1, texts(r, LowerBound));
    for (int r = 1; r <= 9; ++r) WriteCell(高级表格税率表, r + 4, 4, 1, texts(r, UpperBound));
    for (int r = 1; r <= 9; ++r) WriteCell(高级表格税率表, r + 4, 5, 1, texts(r, RatePercent));
    for (int r = 1; r <= 9; ++r) WriteCell(高级表格税率表, r + 4, 7, 1, texts(r, QuickDeduction));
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
