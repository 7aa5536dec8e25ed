/*
 * Switches the calculator between three kinds of income and two burden modes. A selection stores
 * CurrentKind or CurrentMode, changes the pictures to match and then calls ComputePersonTax, so
 * the new state has to be in place before that call. The blink timer reads CurrentKind to find the
 * lamp it flips.
 */
#include "calculator/calculator_controls.h"
#include "calculator/calculator_globals.h"
#include "calculator/calculator_handlers.h"
#include "platform/runtime/properties.h"

namespace {

void ShowSelfBorne() {
    SetNormalPicture(图形按钮1, "SelfBorneBar");
    CurrentMode = "税前";
    BurdenToggle = 0;
    SetLeft(图片框1, 135);
}

void ShowEmployerBorne() {
    SetNormalPicture(图形按钮1, "EmployerBorneBar");
    BurdenToggle = 1;
    CurrentMode = "税后";
    SetLeft(图片框1, 208);
}

}  // namespace

void ResetKindSelectors() {
    SetNormalPicture(图形按钮2, "WagesLampOff");
    SetNormalPicture(图形按钮3, "LabourLampOff");
    SetNormalPicture(图形按钮4, "RoyaltiesLampOff");
    SetNormalPicture(图形按钮5, "WagesCaptionOff");
    SetNormalPicture(图形按钮6, "LabourCaptionOff");
    SetNormalPicture(图形按钮7, "RoyaltiesCaptionOff");
}

void SelectWages() {
    ResetKindSelectors();
    SetNormalPicture(图形按钮2, "WagesLampOn");
    SetNormalPicture(图形按钮5, "WagesCaptionOn");
    CurrentKind = "薪金收入";
    ComputePersonTax();
    SetDisable(图形按钮1, false);
}

void SelectLabourFee() {
    ResetKindSelectors();
    CurrentKind = "劳务费";
    SetNormalPicture(图形按钮6, "LabourCaptionOn");
    SetNormalPicture(图形按钮3, "LabourLampOn");
    ComputePersonTax();
    SetDisable(图形按钮1, false);
}

// The mode goes back to "税前" before the computation, and the burden bar is disabled while
// royalties are selected; choosing either of the other kinds enables it again.
void SelectRoyalties() {
    ResetKindSelectors();
    CurrentKind = "稿费";
    SetNormalPicture(图形按钮7, "RoyaltiesCaptionOn");
    SetNormalPicture(图形按钮4, "RoyaltiesLampOn");
    ShowSelfBorne();
    SetDisable(图形按钮1, true);
    ComputePersonTax();
}

void OnWagesCaptionClick() {
    SelectWages();
}

void OnLabourCaptionClick() {
    SelectLabourFee();
}

void OnRoyaltiesCaptionClick() {
    SelectRoyalties();
}

// BurdenToggle tells which mode is shown, 0 for "税前" and 1 for "税后", so a click changes to the
// other one and recomputes.
void OnBurdenBarClick() {
    if (BurdenToggle == 0) {
        ShowEmployerBorne();
    } else {
        ShowSelfBorne();
    }
    ComputePersonTax();
}

void OnBlinkTimerTick() {
    if (DotBlinkPhase == 0) {
        SetPicture(图片框1, "DotOff");
        DotBlinkPhase = 1;
    } else {
        SetPicture(图片框1, "DotOn");
        DotBlinkPhase = 0;
    }

    const Control* lamp = nullptr;
    const char* off = nullptr;
    const char* on = nullptr;
    if (CurrentKind == "薪金收入") {
        lamp = &图形按钮2;
        off = "WagesLampOff";
        on = "WagesLampOn";
    }
    if (CurrentKind == "劳务费") {
        lamp = &图形按钮3;
        off = "LabourLampOff";
        on = "LabourLampOn";
    }
    if (CurrentKind == "稿费") {
        lamp = &图形按钮4;
        off = "RoyaltiesLampOff";
        on = "RoyaltiesLampOn";
    }
    // When CurrentKind matches none of the three names, only the dot blinks and LampBlinkPhase
    // keeps its value.
    if (lamp == nullptr) return;
    if (LampBlinkPhase == 0) {
        SetNormalPicture(*lamp, off);
        LampBlinkPhase = 1;
    } else {
        SetNormalPicture(*lamp, on);
        LampBlinkPhase = 0;
    }
}
