// The event bindings of CalculatorWindow: one line per (control, event, handler).

#include "calculator/calculator.h"
#include "calculator/calculator_handlers.h"

// Ties the window's controls to their handlers; the empty control name stands for the window
// itself. The names must match those in the template, and each handler takes the parameters of its
// event: none for Click and TextChanged, two for KeyDown, three for LeftDown. The entry keys meet
// in InsertKeyText, which writes the income box and so sets off the TextChanged handler bound
// here. A press on the result label 标签1 is passed on to the income box by its handler.
// ComputePersonTax is bound directly to the compute key and is also called by the equals key's
// handler.
WindowTemplate CalculatorWindowTemplate() {
    return {"CalculatorWindow",
            {
                {"", "Created", OnCalculatorCreated},
                {"按钮税率表", "Click", OnRateTableKeyClick},
                {"按钮批量", "Click", OnBatchKeyClick},
                {"按钮退出", "Click", OnExitKeyClick},
                {"按钮计算", "Click", ComputePersonTax},
                {"图形按钮2", "Click", SelectWages},
                {"图形按钮3", "Click", SelectLabourFee},
                {"图形按钮4", "Click", SelectRoyalties},
                {"图形按钮5", "Click", OnWagesCaptionClick},
                {"图形按钮6", "Click", OnLabourCaptionClick},
                {"图形按钮7", "Click", OnRoyaltiesCaptionClick},
                {"图形按钮1", "Click", OnBurdenBarClick},
                {"时钟2", "Tick", OnBlinkTimerTick},
                {"按钮零", "Click", OnKey0Click},
                {"按钮一", "Click", OnKey1Click},
                {"按钮二", "Click", OnKey2Click},
                {"按钮三", "Click", OnKey3Click},
                {"按钮四", "Click", OnKey4Click},
                {"按钮五", "Click", OnKey5Click},
                {"按钮六", "Click", OnKey6Click},
                {"按钮七", "Click", OnKey7Click},
                {"按钮八", "Click", OnKey8Click},
                {"按钮九", "Click", OnKey9Click},
                {"按钮零零", "Click", OnKey00Click},
                {"按钮小数点", "Click", OnKeyPointClick},
                {"按钮删除", "Click", OnKeyDeleteClick},
                {"编辑框1", "KeyDown", OnInputKeyDown},
                {"编辑框1", "LeftDown", OnInputLeftDown},
                {"编辑框1", "TextChanged", OnInputTextChanged},
                {"标签1", "LeftDown", OnResultLabelLeftDown},
                {"按钮加号", "Click", OnKeyPlusClick},
                {"按钮减号", "Click", OnKeyMinusClick},
                {"按钮乘号", "Click", OnKeyMultiplyClick},
                {"按钮除号", "Click", OnKeyDivideClick},
                {"按钮百分号", "Click", OnKeyPercentClick},
                {"按钮等号", "Click", OnKeyEqualsClick},
                {"按钮清除", "Click", OnKeyClearClick},
                {"按钮说明", "Click", OnHelpKeyClick},
            }};
}
