#include "calculator/calculator_controls.h"
#include "calculator/calculator_globals.h"
#include "calculator/calculator_handlers.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text.h"

namespace {

// Above zero while the system writes the income box (or calls its change handler itself): only
// then does the change handler move the caret to CaretPos. It is no state of the calculator, so
// not among its globals: it lives for one write, which runs the change handler before it returns.
int gSystemChange = 0;

void EnterKey(const char* text, int step) {
    KeyText = text;
    CaretPos = CaretPos + step;
    InsertKeyText();
}

}  // namespace

void WriteInputContent(const std::string& text) {
    ++gSystemChange;
    SetContent(编辑框1, text);
    --gSystemChange;
}

void OnKey0Click() {
    EnterKey("0", 1);
}
void OnKey1Click() {
    EnterKey("1", 1);
}
void OnKey2Click() {
    EnterKey("2", 1);
}
void OnKey3Click() {
    EnterKey("3", 1);
}
void OnKey4Click() {
    EnterKey("4", 1);
}
void OnKey5Click() {
    EnterKey("5", 1);
}
void OnKey6Click() {
    EnterKey("6", 1);
}
void OnKey7Click() {
    EnterKey("7", 1);
}
void OnKey8Click() {
    EnterKey("8", 1);
}
void OnKey9Click() {
    EnterKey("9", 1);
}
void OnKey00Click() {
    EnterKey("00", 2);
}
void OnKeyPointClick() {
    EnterKey(".", 1);
}

void InsertKeyText() {
    if (InputEdited == 0) WriteInputContent("");
    InputEdited = 1;
    if (GetContent(编辑框1) == kInputPrompt) WriteInputContent("");
    if (GetContent(编辑框1) == kSizeMarker) WriteInputContent("");
    CapturedSelStart = GetSelectionStart(编辑框1);
    CapturedSelLength = GetSelectionLength(编辑框1);
    const std::string content = GetContent(编辑框1);
    const std::string left = LeftText(content, CapturedSelStart);
    const std::string right = MidText(content, CapturedSelStart + CapturedSelLength + 1, 20);
    WriteInputContent(left + KeyText + right);
}

// The last character goes, whole: a double-byte one is never cut in half.
void OnKeyDeleteClick() {
    if (GetContent(编辑框1) == kInputPrompt) WriteInputContent("");
    const std::string content = GetContent(编辑框1);
    const int n = GetTextLength(content);
    WriteInputContent(LeftText(content, n - 1));
}

void OnInputKeyDown(int keyCode, int /*shift*/) {
    if (keyCode >= 48 && keyCode <= 57 && GetContent(编辑框1) == kInputPrompt) {
        WriteInputContent("");
    }
}

void OnInputLeftDown(int /*x*/, int /*y*/, int /*keyState*/) {
    if (GetContent(编辑框1) == kInputPrompt) WriteInputContent("");
}

void OnInputTextChanged() {
    SetAlignment(编辑框1, 2);
    SetTextColor(编辑框1, 0);
    if (gSystemChange > 0) SetSelectionStart(编辑框1, CaretPos);
    const bool typed = gSystemChange == 0;
    const double v = ToDouble(GetContent(编辑框1));
    if (AtLeast(v, kMaxIncome)) {
        WriteInputContent(kSizeMarker);
        // Typing goes on behind the marker, so the box never reads as a digit typed before it.
        if (typed) SetSelectionStart(编辑框1, GetTextLength(kSizeMarker));
    }
    SetMultiLine(编辑框1, false);
    SetFontSize(编辑框1, 16);
}

void OnResultLabelLeftDown(int /*x*/, int /*y*/, int /*keyState*/) {
    GiveFocus(编辑框1);
    OnInputLeftDown(0, 0, 0);
    ++gSystemChange;
    OnInputTextChanged();
    --gSystemChange;
}
