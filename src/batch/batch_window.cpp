// The event bindings of BatchWindow: one line per (control, event, handler).

#include "batch/batch.h"

// Ties handlers to controls purely by text, so the compiler does not notice a misspelt or renamed
// control. The names must agree with the window's controls, and for the grid and the radios also
// with the constants in batch_controls.h. The empty control name in the first entry stands for the
// window itself. Handlers differ in parameters by event: mouse events bring x, y and keyState,
// KeyUp a key code and state, and the rest nothing.
WindowTemplate BatchWindowTemplate() {
    // Each side-bar caption needs two entries, LeftDown on one label and LeftUp on its twin. The
    // label numbers give no reliable pairing: calculation presses on 1 and releases on 6, while
    // select-all presses on 7 and releases on 2.
    return {"BatchWindow",
            {
                {"", "Created", OnBatchWindowCreated},
                {"高级表格1", "CellEdited", OnBatchGridCellEdited},
                {"高级表格1", "KeyUp", OnBatchGridKeyUp},
                {"高级表格1", "RightDown", OnBatchGridRightDown},
                {"单选框薪金2", "Click", OnBatchWagesRadioClick},
                {"单选框劳务费2", "Click", OnBatchLabourRadioClick},
                {"单选框稿酬2", "Click", OnBatchRoyaltiesRadioClick},
                {"单选框税前2", "Click", OnSelfBorneRadioClick},
                {"单选框税后2", "Click", OnEmployerBorneRadioClick},
                {"图形按钮计算", "Click", OnComputeButtonClick},
                {"图形按钮保存", "Click", OnSaveButtonClick},
                {"图形按钮打开", "Click", OnOpenButtonClick},
                {"图形按钮打印", "Click", OnPrintButtonClick},
                {"图形按钮清空", "Click", ClearBatchGrid},
                {"图形按钮复制", "Click", OnCopyButtonClick},
                {"图形按钮全选", "Click", OnSelectAllButtonClick},
                {"菜单全部选择", "Selected", OnSelectAllMenuSelected},
                {"菜单复制", "Selected", OnCopyMenuSelected},
                {"菜单粘贴", "Selected", OnPasteMenuSelected},
                {"透明标签打开1", "LeftDown", OnOpenCaptionLeftDown},
                {"透明标签打开2", "LeftUp", OnOpenCaptionLeftUp},
                {"透明标签保存1", "LeftDown", OnSaveCaptionLeftDown},
                {"透明标签保存2", "LeftUp", OnSaveCaptionLeftUp},
                {"透明标签1", "LeftDown", OnCalcCaptionLeftDown},
                {"透明标签6", "LeftUp", OnCalcCaptionLeftUp},
                {"透明标签7", "LeftDown", OnSelectAllCaptionLeftDown},
                {"透明标签2", "LeftUp", OnSelectAllCaptionLeftUp},
                {"透明标签8", "LeftDown", OnCopyCaptionLeftDown},
                {"透明标签3", "LeftUp", OnCopyCaptionLeftUp},
                {"透明标签9", "LeftDown", OnPrintCaptionLeftDown},
                {"透明标签4", "LeftUp", OnPrintCaptionLeftUp},
                {"透明标签10", "LeftDown", OnClearCaptionLeftDown},
                {"透明标签5", "LeftUp", OnClearCaptionLeftUp},
            }};
}
