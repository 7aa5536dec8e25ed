#include "shell_fixture.h"

#include <QApplication>

#include "calculator/calculator.h"
#include "platform/grid/grid.h"
#include "platform/runtime/runtime.h"
#include "platform/tabledb/tabledb.h"
#include "program/program.h"
#include "runtime/support/widgets.h"

ShellCounters counters;

namespace {
void OnEditorCreated() {
    ++counters.editorCreated;
}
void OnBatchCreated() {
    ++counters.batchCreated;
}
}  // namespace

void StartCalculator() {
    RegisterGridControlClass();
    InitRuntime({CalculatorWindowTemplate(),
                 {"RateTableWindow", {{"", "Created", OnEditorCreated}}},
                 {"BatchWindow", {{"", "Created", OnBatchCreated}}}});
    InitGlobals();
    LoadStartWindow("CalculatorWindow");
    WaitUntil([] { return FindControlWidget({"CalculatorWindow", ""})->isActiveWindow(); });
}

void StopCalculator() {
    for (const char* window : {"BatchWindow", "RateTableWindow", "CalculatorWindow"}) {
        if (IsWindowLoaded(window)) UnloadWindow(window);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseAllDatabases();
    ResetGlobalsForTest();
}

Bytes FileBytes(const std::string& fileName) {
    Bytes bytes;
    ReadBytesFromFile(fileName, bytes);
    return bytes;
}

void ShellTest::SetUp() {
    counters = {};
    folder = std::make_unique<TempProgramFolder>();
    SetDialogResponder(&dialogs);
}

void ShellTest::TearDown() {
    StopCalculator();
    SetDialogResponder(nullptr);
    folder.reset();
}

void ShellStartTest::SetUp() {
    ShellTest::SetUp();
    Start();
}
