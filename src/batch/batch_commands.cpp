/*
 * Handles the batch window's radios, grid keys, clipboard, clearing and printing. Each radio
 * handler first settles which burden can be chosen and then calls ComputeBatch, which works from
 * the radios as they then stand.
 */
#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/print_batch.h"
#include "platform/grid/grid.h"
#include "platform/runtime/popup_menu.h"
#include "platform/runtime/properties.h"
#include "platform/text/text.h"

void OnBatchWagesRadioClick() {
    SetDisable(单选框税后2, false);
    ComputeBatch();
}

void OnBatchLabourRadioClick() {
    SetDisable(单选框税后2, false);
    ComputeBatch();
}

// Royalties have a single rule with no burden variant, so the employer-borne radio is disabled and
// the choice forced back to self-borne before computing.
void OnBatchRoyaltiesRadioClick() {
    SetDisable(单选框税后2, true);
    SetChecked(单选框税前2, true);
    SetChecked(单选框税后2, false);
    ComputeBatch();
}

void OnSelfBorneRadioClick() {
    ComputeBatch();
}

void OnEmployerBorneRadioClick() {
    ComputeBatch();
}

void OnBatchGridKeyUp(int keyCode, int /*keyState*/) {
    if (keyCode == 17) return;
    // Recomputes after a keyboard paste; keyState is ignored, so releasing V alone does it too.
    if (CharToText(keyCode) == "V") ComputeBatch();
}

void OnCopyButtonClick() {
    CopySelection(高级表格1);
}

void OnCopyMenuSelected() {
    CopySelection(高级表格1);
}

void OnSelectAllButtonClick() {
    SelectAllCells(高级表格1);
}

void OnSelectAllMenuSelected() {
    SelectAllCells(高级表格1);
}

void OnPasteMenuSelected() {
    PasteCells(高级表格1);
}

void OnBatchGridRightDown(int /*x*/, int /*y*/, int /*keyState*/) {
    ShowPopupMenu(高级表格1, BatchGridMenu);
}

// Starts at PersonName, so the serial numbers written at creation survive; a totals row is blanked
// with the rest.
void ClearBatchGrid() {
    for (int r = 1; r <= MaxBatchRows; ++r) {
        for (int c = PersonName; c <= BankCardNo; ++c) WriteCell(高级表格1, r, c, 1, "");
    }
}

void OnPrintButtonClick() {
    PrintBatch();
}
