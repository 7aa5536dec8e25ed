// The side bar's caption pairs: each caption is two labels with the same text, the twin hidden
// one pixel lower and to the right; a press shows the twin, the release on it shows the caption
// again and runs the caption's action.

#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/print_batch.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"

namespace {

void Press(const char* caption, const char* twin) {
    SetVisible({"BatchWindow", caption}, false);
    SetVisible({"BatchWindow", twin}, true);
}

void Release(const char* caption, const char* twin) {
    SetVisible({"BatchWindow", caption}, true);
    SetVisible({"BatchWindow", twin}, false);
}

}  // namespace

void OnOpenCaptionLeftDown(int, int, int) {
    Press("透明标签打开1", "透明标签打开2");
}

void OnOpenCaptionLeftUp(int, int, int) {
    Release("透明标签打开1", "透明标签打开2");
    OpenBatchFile();
}

void OnSaveCaptionLeftDown(int, int, int) {
    Press("透明标签保存1", "透明标签保存2");
}

void OnSaveCaptionLeftUp(int, int, int) {
    Release("透明标签保存1", "透明标签保存2");
    SaveBatchFile();
}

void OnCalcCaptionLeftDown(int, int, int) {
    Press("透明标签1", "透明标签6");
}

void OnCalcCaptionLeftUp(int, int, int) {
    Release("透明标签1", "透明标签6");
    ComputeBatch();
}

void OnSelectAllCaptionLeftDown(int, int, int) {
    Press("透明标签7", "透明标签2");
}

void OnSelectAllCaptionLeftUp(int, int, int) {
    Release("透明标签7", "透明标签2");
    SelectAllCells(高级表格1);
}

void OnCopyCaptionLeftDown(int, int, int) {
    Press("透明标签8", "透明标签3");
}

void OnCopyCaptionLeftUp(int, int, int) {
    Release("透明标签8", "透明标签3");
    CopySelection(高级表格1);
}

void OnPrintCaptionLeftDown(int, int, int) {
    Press("透明标签9", "透明标签4");
}

void OnPrintCaptionLeftUp(int, int, int) {
    Release("透明标签9", "透明标签4");
    PrintBatch();
}

void OnClearCaptionLeftDown(int, int, int) {
    Press("透明标签10", "透明标签5");
}

void OnClearCaptionLeftUp(int, int, int) {
    Release("透明标签10", "透明标签5");
    ClearBatchGrid();
}
