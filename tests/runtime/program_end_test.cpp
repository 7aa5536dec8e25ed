// The two ends of a program (EndProgram, and the message loop running out of windows), each
// running the exit routines exactly once, and the fatal-error path.

#include <QTimer>
#include <cstdio>

#include "platform/runtime/dialogs.h"
#include "support/widgets.h"
#include "test_windows.h"

namespace {

// Each routine reports how often it has run.
void First() {
    // The count lives as long as the process, so a routine run twice would print "#2" and fail the
    // patterns below.
    static int runs = 0;
    std::fprintf(stderr, "first #%d\n", ++runs);
}
void Second() {
    static int runs = 0;
    std::fprintf(stderr, "second #%d\n", ++runs);
}

// Writes the fatal-error box's text where the death test can read it.
class StderrResponder : public DialogResponder {
public:
    // Ordinary messages are dropped, so only fatal errors add a "box:" line to stderr.
    void ShowMessage(const std::string&, const std::string&) override {}
    void ShowFatalError(const std::string& text) override {
        std::fprintf(stderr, "box: %s\n", text.c_str());
    }
};

int StartAndCloseTheWindow() {
    InitRuntime(TestTemplates());
    RegisterExitRoutine(First);
    LoadStartWindow("TestMain");
    // RunMessageLoop blocks until the windows are gone, so the close has to be queued before it
    // and happen inside the loop.
    QTimer::singleShot(50, [] { Widget("TestMain")->close(); });
    RunMessageLoop();
    std::fputs("loop ended\n", stderr);
    return 0;
}

int StartAndEndProgram() {
    InitRuntime(TestTemplates());
    RegisterExitRoutine(First);
    RegisterExitRoutine(Second);
    LoadStartWindow("TestMain");
    LoadWindow("TestOwned", "TestMain", false);
    // Both windows are still open when the program ends, so it is this call and not the loop
    // running dry that stops it.
    QTimer::singleShot(50, [] { EndProgram(0); });
    RunMessageLoop();
    std::fputs("not reached\n", stderr);
    // A value other than the 0 the test expects, so that coming back from the loop shows in the
    // exit code.
    return 3;
}

}  // namespace

TEST(ProgramEndTest, LastWindowClosedEndsTheLoopThenTheExitRoutinesRunOnce) {
    // The death test runs in a child process, and _Exit hands on RunProgram's result without
    // running atexit handlers or static destructors. "loop ended" comes before "first #1", so the
    // routine runs only after the program's function has returned. The closing $ rules out output
    // after it, such as a second run.
    EXPECT_EXIT(std::_Exit(RunProgram(StartAndCloseTheWindow)), ::testing::ExitedWithCode(0),
                "loop ended\nfirst #1\n$");
}

TEST(ProgramEndTest, EndProgramRunsTheExitRoutinesOnceLastRegisteredFirstAndExits) {
    EXPECT_EXIT(std::_Exit(RunProgram(StartAndEndProgram)), ::testing::ExitedWithCode(0),
                "second #1\nfirst #1\n$");
}

TEST(ProgramEndTest, StartWindowThatCannotBeCreatedIsFatal) {
    // The routine is registered but the pattern ends with the box's line: after a fatal error at
    // the start no exit routine prints anything more.
    EXPECT_EXIT(
        {
            static StderrResponder responder;
            SetDialogResponder(&responder);
            InitRuntime(TestTemplates());
            RegisterExitRoutine(First);
            LoadStartWindow("NoSuchWindow");
        },
        ::testing::ExitedWithCode(255), "box: 载入启动窗口失败\n$");
}

// First serves only as a handler of a fitting type; what fails is the name 按钮9.
TEST(ProgramEndTest, BindingToAControlTheTemplateLacksIsFatal) {
    EXPECT_EXIT(
        {
            static StderrResponder responder;
            SetDialogResponder(&responder);
            InitRuntime({{"TestModal", {{"按钮9", "Click", First}}}});
            LoadWindow("TestModal", "", false);
        },
        ::testing::ExitedWithCode(255), "box: 窗口没有此控件: TestModal.按钮9");
}

// A KeyDown handler takes two ints, as OnEditKeyDown does, while First takes none. The mismatch is
// reported in the same words as an event the control lacks.
TEST(ProgramEndTest, HandlerOfTheWrongTypeIsFatal) {
    EXPECT_EXIT(
        {
            static StderrResponder responder;
            SetDialogResponder(&responder);
            InitRuntime({{"TestModal", {{"按钮1", "KeyDown", First}}}});
            LoadWindow("TestModal", "", false);
        },
        ::testing::ExitedWithCode(255), "box: 控件没有此事件: TestModal.按钮1.KeyDown");
}

// Lookups remember the controls they found. The first call fills that memory, and the second must
// not be answered from it once the window is unloaded.
TEST(ProgramEndTest, ControlOfAWindowNoLongerLoadedIsFatalThoughFoundBefore) {
    EXPECT_EXIT(
        {
            static StderrResponder responder;
            SetDialogResponder(&responder);
            InitRuntime(TestTemplates());
            LoadWindow("TestOwned", "", false);
            FindControlWidget({"TestOwned", "编辑框1"});
            UnloadWindow("TestOwned");
            FindControlWidget({"TestOwned", "编辑框1"});
        },
        ::testing::ExitedWithCode(255), "box: 窗口未载入: TestOwned\n$");
}
