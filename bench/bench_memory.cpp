// Memory with a full list. Each iteration starts two fresh processes (this program in a child
// role, offscreen) and reads what they report of their memory: resident (VmRSS) and peak (VmHWM).
//
//   program  the program started as ProgramStart starts it, the batch window open, a list of
//            10,000 people pasted with Ctrl+V (which computes it on the key's release); also
//            its resident memory with the windows open, before the list
//   bare     its peer: a bare Qt Widgets window of the batch window's size holding the same 60,000
//            texts, with the same text on the clipboard
//
//   bench_memory --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_globals.h"
#include "batch_session.h"
#include "bench_support.h"

extern char** environ;

namespace {

struct Memory {
    double residentMb = 0;
    double peakMb = 0;
    double startMb = 0;  // resident with the windows open, before the list
};

// This process's resident memory and its peak, from /proc/self/status.
Memory OwnMemory() {
    std::ifstream status("/proc/self/status");
    Memory memory;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") memory.residentMb = kb / 1024;
        if (key == "VmHWM:") memory.peakMb = kb / 1024;
    }
    return memory;
}

int Report(const Memory& memory, double startMb) {
    std::printf("%.3f %.3f %.3f\n", memory.residentMb, memory.peakMb, startMb);
    return 0;
}

int ProgramChild() {
    Memory memory;
    double startMb = 0;
    {
        bench::BatchWindowSession session;
        startMb = OwnMemory().residentMb;
        QGuiApplication::clipboard()->setText(QString::fromStdString(bench::ListAsClipboardText()));
        AdvancedGrid* grid = session.Grid();
        grid->setFocus();
        grid->setCursorCell(1, 1);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (LastBatchRow != bench::kListRows) return 2;
        memory = OwnMemory();
    }
    return Report(memory, startMb);
}

int BareChild() {
    QWidget window;
    window.resize(833, 642);
    window.show();
    std::vector<std::array<std::string, 6>> rows;
    for (int r = 1; r <= bench::kListRows; ++r) rows.push_back(bench::ListRow(r));
    QGuiApplication::clipboard()->setText(QString::fromStdString(bench::ListAsClipboardText()));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(rows.data());
    return Report(OwnMemory(), 0);
}

// Runs this program in the child role and reads the figures it prints.
std::optional<Memory> MeasureChild(const char* role) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = self, flag = "--memory-child", which = role;
    char* args[] = {path.data(), flag.data(), which.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(out[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    Memory memory;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %lf", &memory.residentMb, &memory.peakMb,
                    &memory.startMb) != 3) {
        return std::nullopt;
    }
    return memory;
}

void BM_MemoryWithFullList(benchmark::State& state) {
    std::vector<double> resident, peak, start, bareResident, barePeak;
    for (auto _ : state) {
        const auto begin = bench::Clock::now();
        const std::optional<Memory> program = MeasureChild("program");
        state.SetIterationTime(bench::Seconds(begin, bench::Clock::now()));
        const std::optional<Memory> bare = MeasureChild("bare");
        if (!program || !bare) {
            state.SkipWithError("a child process did not report its memory");
            return;
        }
        resident.push_back(program->residentMb);
        peak.push_back(program->peakMb);
        start.push_back(program->startMb);
        bareResident.push_back(bare->residentMb);
        barePeak.push_back(bare->peakMb);
    }
    state.counters["rss_mb"] = bench::Median(resident);
    state.counters["peak_mb"] = bench::Median(peak);
    state.counters["windows_rss_mb"] = bench::Median(start);
    state.counters["bare_rss_mb"] = bench::Median(bareResident);
    state.counters["bare_peak_mb"] = bench::Median(barePeak);
    state.counters["ratio"] = bench::Median(peak) / bench::Median(barePeak);
}
BENCHMARK(BM_MemoryWithFullList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--memory-child") == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QApplication application(argc, argv);
        return std::strcmp(argv[2], "program") == 0 ? ProgramChild() : BareChild();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
