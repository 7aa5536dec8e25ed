/*
 * Brings the program up and down inside a test process. Starting installs the responder, notes the
 * window names, sets up the runtime and globals and waits for the calculator; stopping walks those
 * noted names to unload windows, then closes the databases and resets the globals.
 */
#include "support/program_run.h"

#include <QCoreApplication>
#include <QWidget>
#include <string>

#include "batch/batch_globals.h"
#include "calculator/calculator_globals.h"
#include "platform/grid/grid.h"
#include "platform/runtime/widget_lookup.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/widgets.h"

namespace {

std::vector<std::string> startedWindows;

}  // namespace

bool StartProgramForTest(DialogResponder& dialogs, const std::vector<WindowTemplate>& windows) {
    SetDialogResponder(&dialogs);
    startedWindows.clear();
    for (const WindowTemplate& window : windows) startedWindows.push_back(window.name);
    RegisterGridControlClass();
    InitRuntime(windows);
    InitGlobals();
    if (!LoadStartWindow("CalculatorWindow")) return false;
    return WaitUntil([] { return FindControlWidget({"CalculatorWindow", ""})->isActiveWindow(); });
}

void StopProgramForTest() {
    // Goes backwards, so the window listed first is unloaded last.
    for (auto window = startedWindows.rbegin(); window != startedWindows.rend(); ++window) {
        if (IsWindowLoaded(*window)) UnloadWindow(*window);
    }
    // Objects given to deleteLater() would otherwise wait for an event loop; they go now, before
    // the databases and globals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseAllDatabases();
    ResetGlobalsForTest();
    SetDialogResponder(nullptr);
}

void ResetGlobalsForTest() {
    ReleaseGlobals();
    CurrentThreshold = 0;
    TaxableAmount = 0.0;
    WorkThreshold = 0;
    BracketRate = 0.0;
    BracketQuickDeduction = 0.0;
    PadCounter = 0;
    InputEdited = 0;
    CaretPos = 0;
    CapturedSelStart = 0;
    CapturedSelLength = 0;
    BurdenToggle = 0;
    OpDivide = OpAdd = OpSubtract = OpMultiply = OpPercent = 0;
    Accumulator = 0.0;
    DotBlinkPhase = 0;
    LampBlinkPhase = 0;
    LastBatchRow = 0;
}

bool StoreRateField(int record, int field, const Value& value) {
    if (!SelectDatabase(kRateDatabaseAlias)) return false;
    MoveFirst();
    // Skips record - 1 times from the first record: record 3 takes two skips, record 1 none.
    for (int r = 1; r < record; ++r) SkipRecords();
    return WriteField(field, value);
}
