#pragma once
// The batch window (BatchWindow): a list of up to 10000 people in the grid 高级表格1, one
// BatchRow per grid row (serial number, name, identity number, income, tax, after-tax amount,
// bank card number), all held as cell texts. ComputeBatch computes the tax of every row with an
// income under the kind and burden that the radios choose and writes a totals row below the
// last filled row; an edit of an income recomputes that row alone. The list moves between the
// grid and a list file (a table database) through the common dialog; config.inf remembers the
// last list file.

#include <optional>

#include "platform/runtime/runtime.h"

// The window's template name and event bindings.
WindowTemplate BatchWindowTemplate();

void OnBatchWindowCreated();

void ComputeBatch();
void OnComputeButtonClick();
void OnBatchGridCellEdited();

// Kind and burden radios.
void OnBatchWagesRadioClick();
void OnBatchLabourRadioClick();
void OnBatchRoyaltiesRadioClick();
void OnSelfBorneRadioClick();
void OnEmployerBorneRadioClick();

// Grid keys, clipboard, selection, clearing and the pop-up menu.
void OnBatchGridKeyUp(int keyCode, int keyState);
void OnCopyButtonClick();
void OnCopyMenuSelected();
void OnSelectAllButtonClick();
void OnSelectAllMenuSelected();
void OnPasteMenuSelected();
void OnBatchGridRightDown(int x, int y, int keyState);
void ClearBatchGrid();

// List files.
void SaveBatchFile();
void OpenBatchFile();
void OnSaveButtonClick();
void OnOpenButtonClick();

// Printing the tax table (print_batch.h holds PrintBatch).
void OnPrintButtonClick();

// Side-bar caption pairs: a press sinks the caption, the release on its twin lifts it and acts.
void OnOpenCaptionLeftDown(int x, int y, int keyState);
void OnOpenCaptionLeftUp(int x, int y, int keyState);
void OnSaveCaptionLeftDown(int x, int y, int keyState);
void OnSaveCaptionLeftUp(int x, int y, int keyState);
void OnCalcCaptionLeftDown(int x, int y, int keyState);
void OnCalcCaptionLeftUp(int x, int y, int keyState);
void OnSelectAllCaptionLeftDown(int x, int y, int keyState);
void OnSelectAllCaptionLeftUp(int x, int y, int keyState);
void OnCopyCaptionLeftDown(int x, int y, int keyState);
void OnCopyCaptionLeftUp(int x, int y, int keyState);
void OnPrintCaptionLeftDown(int x, int y, int keyState);
void OnPrintCaptionLeftUp(int x, int y, int keyState);
void OnClearCaptionLeftDown(int x, int y, int keyState);
void OnClearCaptionLeftUp(int x, int y, int keyState);
