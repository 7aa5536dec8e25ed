// Both ways of ending the program run ReleaseGlobals and end with exit code 0.

#include <QTest>
#include <QTimer>
#include <cstdio>

#include "batch/batch_globals.h"
#include "calculator/calculator_globals.h"
#include "platform/runtime/runtime.h"
#include "program/program.h"
#include "shell_fixture.h"
#include "support/widgets.h"

namespace {

// Registered before ProgramStart registers ReleaseGlobals, so it runs after it.
void ReportGlobals() {
    // Numbers the reports, so that a release that runs twice shows up as #2.
    static int runs = 0;
    // The capacity is printed as well as the size: clear() alone empties a vector but keeps its
    // storage, and only a capacity of 0 shows that the memory was given back.
    std::fprintf(stderr, "after release #%d: fields=%zu capacity=%zu kind='%s' mode='%s'\n", ++runs,
                 BatchFieldList.size(), BatchFieldList.capacity(), CurrentKind.c_str(),
                 CurrentMode.c_str());
}

void Click(const char* key) {
    QTest::mouseClick(Widget("CalculatorWindow", key), Qt::LeftButton);
}

// Meant for the child process of EXPECT_EXIT. The zero-delay timer holds the action back until
// RunProgram processes events, so it acts on a program that has already started.
int RunAndThen(void (*action)()) {
    TempProgramFolder folder;
    RegisterExitRoutine(ReportGlobals);
    QTimer::singleShot(0, action);
    return RunProgram(ProgramStart);
}

// The closing $ lets nothing follow the report on stderr, so a second release, which would print
// #2, breaks the match.
constexpr const char* kReleased = "after release #1: fields=0 capacity=0 kind='' mode=''\n$";

}  // namespace

TEST(ShellEndTest, ExitKeyEndsAtOnceWithTheEditorOpen) {
    // If RunProgram returns, _Exit passes its result on as the exit code without running atexit
    // handlers or static destructors, which could add output of their own.
    EXPECT_EXIT(std::_Exit(RunAndThen([] {
                    Click("按钮税率表");
                    Click("按钮退出");
                    std::fputs("not reached\n", stderr);
                })),
                ::testing::ExitedWithCode(0), kReleased);
}

TEST(ShellEndTest, ClosingTheCalculatorWithTheEditorOpenEndsTheProgram) {
    EXPECT_EXIT(std::_Exit(RunAndThen([] {
                    Click("按钮税率表");
                    Widget("CalculatorWindow")->close();
                })),
                ::testing::ExitedWithCode(0), kReleased);
}

TEST(ShellEndTest, ProgramStartRunsTheStepsInOrder) {
    // This action prints the state it finds at the first event; the pattern's (.|\n)* then allows
    // other output before the release report.
    EXPECT_EXIT(std::_Exit(RunAndThen([] {
                    // The globals and the rate database exist before the first event.
                    std::fprintf(stderr, "fields=%zu kind='%s' caret=%d open=%d\n",
                                 BatchFieldList.size(), CurrentKind.c_str(), CaretPos,
                                 IsWindowLoaded("CalculatorWindow") ? 1 : 0);
                    Widget("CalculatorWindow")->close();
                })),
                ::testing::ExitedWithCode(0),
                "fields=6 kind='薪金收入' caret=1 open=1\n(.|\n)*after release #1");
}
