/*
 * Sets up the calculator window: its shape, the default data files, the rate database, the key
 * pictures and the starting choice of kind and mode. Missing files are written before the database
 * is opened. A problem with the opening is held in rateProblem until the rest is done.
 */
#include "calculator/calculator.h"
#include "calculator/calculator_controls.h"
#include "calculator/calculator_globals.h"
#include "platform/files/files.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

// Builds the control from its template name, so the loops below can run over plain names.
void SetKeyFace(const char* key, const char* picture) {
    SetNormalPicture({"CalculatorWindow", key}, picture);
}

}  // namespace

void OnCalculatorCreated() {
    SetBackPicture(CalculatorWindow, "CalculatorBackground");
    SetWindowShape("CalculatorWindow", "CalculatorBackground", Rgb(255, 255, 255));
    RedrawUnit(CalculatorWindow);
    SetTop(图片框1, 200);
    SetLeft(图片框1, 135);

    const std::string rateFile = ProgramFile(std::string(kRateDatabaseFileName));
    // An existing file is left alone here. The write has to come before the open below, which
    // would otherwise meet a missing file on a first run.
    if (!FileExists(rateFile)) WriteBytesToFile(rateFile, ToBytes(DefaultRateImage()));
    const std::string layoutFile = ProgramFile("print.dbf");
    if (!FileExists(layoutFile)) WriteBytesToFile(layoutFile, ToBytes(DefaultLayoutImage()));
    const std::string rateProblem = OpenRateDatabaseAtStart(rateFile);

    GiveFocus(编辑框1);
    CaretPos = 1;
    SetVisualStyle(2);

    SetKeyFace("按钮清除", "ClearKeyFace");
    for (const char* key :
         {"按钮减号", "按钮加号", "按钮除号", "按钮乘号", "按钮等号", "按钮删除", "按钮百分号"}) {
        SetKeyFace(key, "OperatorKeyFace");
    }
    for (const char* key : {"按钮一", "按钮二", "按钮三", "按钮四", "按钮五", "按钮六", "按钮七",
                            "按钮八", "按钮九", "按钮零", "按钮零零"}) {
        SetKeyFace(key, "DigitKeyFace");
    }
    // The point enters text as the digit keys do but wears the operator picture.
    SetKeyFace("按钮小数点", "OperatorKeyFace");
    for (const char* key : {"按钮计算", "按钮批量", "按钮税率表", "按钮说明", "按钮退出"}) {
        SetKeyFace(key, "FunctionKeyFace");
    }

    // The lit wages lamp and the self-borne bar must agree with CurrentKind and CurrentMode below
    // and with BurdenToggle, which starts at 0.
    SetNormalPicture(图形按钮1, "SelfBorneBar");
    SetNormalPicture(图形按钮2, "WagesLampOn");
    SetNormalPicture(图形按钮3, "LabourLampOff");
    SetNormalPicture(图形按钮4, "RoyaltiesLampOff");
    SetNormalPicture(图形按钮5, "WagesCaptionOn");
    SetNormalPicture(图形按钮6, "LabourCaptionOff");
    SetNormalPicture(图形按钮7, "RoyaltiesCaptionOff");

    CurrentKind = "薪金收入";
    CurrentMode = "税前";

    // Told last: the message box runs a nested event loop, and the first timer tick it lets
    // through must find the calculator's state set.
    if (!rateProblem.empty()) ShowMessageBox(rateProblem);
}
