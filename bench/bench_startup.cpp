// Start-up time: each iteration starts a new process (this program, in its child role), which
// runs the program's start-up up to the first paint of the calculator window with the rate
// database open, then exits. Timed from the spawn to the child's exit.
//
//   bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "calculator/globals.h"
#include "calculator/shell.h"
#include "platform/files/files.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

extern char** environ;

namespace {

class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The child: the start-up of ProgramStart, until the calculator has been painted.
int RunChild(int argc, char** argv, const char* folder) {
    QApplication application(argc, argv);
    SetProgramFolder(folder);
    InitRuntime(ProgramWindows());
    InitGlobals();
    RegisterExitRoutine(ReleaseGlobals);
    FirstPaint paint;
    LoadStartWindow("CalculatorWindow");
    QWidget* window = FindControlWidget({"CalculatorWindow", ""});
    window->installEventFilter(&paint);
    window->update();
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const bool open = SelectDatabase(kRateDatabaseAlias);
    std::_Exit(open ? 0 : 2);
}

void StartOnce(benchmark::State& state, const std::string& folder) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char role[] = "--startup-child";
    char* args[] = {self.data(), role, const_cast<char*>(folder.c_str()), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ) != 0) {
        state.SkipWithError("cannot start the child process");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("the calculator did not start with the rate database open");
        return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
}

std::string FreshFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "taxcalc-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// A start in a folder that already holds both files: the usual start.
void BM_StartupWithFiles(benchmark::State& state) {
    const std::string folder = FreshFolder();
    for (auto _ : state) StartOnce(state, folder);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupWithFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The first start: both default files are written first.
void BM_FirstStartup(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = FreshFolder();
        state.ResumeTiming();
        StartOnce(state, folder);
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0) {
        return RunChild(argc, argv, argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
