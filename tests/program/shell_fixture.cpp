/*
 * Starts the calculator for tests with its real window template and two substitute windows whose
 * Created handlers only count. SetUp zeroes the shared counters and makes a new program folder;
 * StartCalculator then hands the templates to StartProgramForTest. TearDown stops the program
 * before the folder object goes.
 */
#include "shell_fixture.h"

#include "calculator/calculator.h"
#include "support/program_run.h"

ShellCounters counters;

namespace {
void OnEditorCreated() {
    ++counters.editorCreated;
}
void OnBatchCreated() {
    ++counters.batchCreated;
}
}  // namespace

void StartCalculator(DialogResponder& dialogs) {
    StartProgramForTest(dialogs, {CalculatorWindowTemplate(),
                                  {"RateTableWindow", {{"", "Created", OnEditorCreated}}},
                                  {"BatchWindow", {{"", "Created", OnBatchCreated}}}});
}

Bytes FileBytes(const std::string& fileName) {
    Bytes bytes;
    ReadBytesFromFile(fileName, bytes);
    return bytes;
}

void ShellTest::SetUp() {
    counters = {};
    folder = std::make_unique<TempProgramFolder>();
}

void ShellTest::TearDown() {
    StopProgramForTest();
    folder.reset();
}

void ShellStartTest::SetUp() {
    ShellTest::SetUp();
    Start();
}
