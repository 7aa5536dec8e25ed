// Start-up as the user waits for it: from the exec of the built program until its calculator
// window is mapped on an X server, seen from outside by an X client that watches the root window
// for MapNotify. Every iteration also starts a bare Qt Widgets window program (bare_qt_window,
// built beside this benchmark) the same way, so both figures and their ratio come from one run,
// and the same bare window showing the calculator's texts (bare_with_texts_ms), which tells how
// much of the difference is the set-up of fonts. The benchmark starts a private Xvfb server; no
// display needs to be set.
//
//   bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr auto kMapTimeout = std::chrono::seconds(20);

// A private Xvfb server and an X connection watching its root window for windows being mapped.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(pipeFds[1]);
        const char* args[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                              "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            server_ = 0;
            close(pipeFds[0]);
            return;
        }
        std::string number;
        char ch;
        while (read(pipeFds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(pipeFds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, screen->root,
                                                              XCB_CW_EVENT_MASK, &mask));
        if (error) {
            free(error);
            return;
        }
        const char pidAtom[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof pidAtom - 1, pidAtom), nullptr);
        if (!atom) return;
        pidAtom_ = atom->atom;
        free(atom);
        ready_ = true;
    }

    ~VirtualDisplay() {
        if (connection_) xcb_disconnect(connection_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }

    // The moment a top-level window of the process was mapped; nothing when the process ended
    // first or no window came in time.
    std::optional<Clock::time_point> WaitForMap(pid_t pid) {
        const auto deadline = Clock::now() + kMapTimeout;
        const int fd = xcb_get_file_descriptor(connection_);
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const auto seen = Clock::now();
                const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const bool ours =
                    mapped && !map->override_redirect && WindowPid(map->window) == pid;
                free(event);
                if (ours) return seen;
            }
            if (xcb_connection_has_error(connection_)) return std::nullopt;
            if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 20);
        }
        return std::nullopt;
    }

private:
    pid_t WindowPid(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4) {
            pid = static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
        }
        free(reply);
        return pid;
    }

    pid_t server_ = 0;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    bool ready_ = false;
};

VirtualDisplay& Display() {
    static VirtualDisplay display;
    return display;
}

// The environment of both programs: this one's, on the private display through Qt's X plugin.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + Display().name());
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Starts the executable and returns the seconds until its window was mapped, then ends it.
std::optional<double> TimeToMap(const std::string& executable, const char* argument = nullptr) {
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = executable;
    std::string extra = argument ? argument : "";
    char* args[] = {path.data(), argument ? extra.data() : nullptr, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const auto begin = Clock::now();
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    const std::optional<Clock::time_point> mapped = Display().WaitForMap(child);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!mapped) return std::nullopt;
    return std::chrono::duration<double>(*mapped - begin).count();
}

// A folder with copies of both executables and the program's key helper; the program keeps its
// files beside itself.
struct ProgramCopies {
    ProgramCopies() {
        std::string pattern = (fs::temp_directory_path() / "taxcalc-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        program = folder + "/taxcalc";
        helper = folder + "/" + fs::path(TAXCALC_KEY_HELPER).filename().string();
        bare = folder + "/bare_qt_window";
        fs::copy_file(TAXCALC_PROGRAM, program);
        fs::copy_file(TAXCALC_BARE_WINDOW, bare);
        fs::copy_file(TAXCALC_KEY_HELPER, helper);
    }
    ~ProgramCopies() { fs::remove_all(folder); }
    // Leaves the executables alone, as on the very first start.
    void RemoveProgramFiles() const {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path() != program && entry.path() != bare && entry.path() != helper) {
                fs::remove_all(entry.path());
            }
        }
    }
    std::string folder, program, bare, helper;
};

// Times the program against the bare window, alternately; firstStart empties the program folder
// (outside the timing) before each start of the program.
void RunStartups(benchmark::State& state, bool firstStart) {
    if (!Display().ready()) {
        state.SkipWithError("no Xvfb server could be started (package xvfb)");
        return;
    }
    ProgramCopies copies;
    // One start of each, untimed: the default files are written and the files are in the cache.
    if (!TimeToMap(copies.program) || !TimeToMap(copies.bare)) {
        state.SkipWithError("the program or the bare window did not map a window");
        return;
    }
    bench::PeerSamples samples("program", "bare");
    for (auto _ : state) {
        if (firstStart) copies.RemoveProgramFiles();
        // The two alternate in going first, so neither always finds the other's pages cached.
        const bool bareFirst = state.iterations() % 2 == 1;
        std::optional<double> bare = bareFirst ? TimeToMap(copies.bare) : std::nullopt;
        const std::optional<double> program = TimeToMap(copies.program);
        if (!bareFirst) bare = TimeToMap(copies.bare);
        // The bare window with the calculator's texts, for the share of the fonts' set-up.
        const std::optional<double> withTexts = TimeToMap(copies.bare, "--texts");
        if (!program || !bare || !withTexts) {
            state.SkipWithError("a window was not mapped in time");
            return;
        }
        samples.Add(state, *program, *bare);
        samples.AddPart("bare_with_texts", *withTexts);
    }
    samples.Report(state);
}

// The usual start: the rate database and the print layout are already in the program folder.
void BM_Startup(benchmark::State& state) {
    RunStartups(state, false);
}
BENCHMARK(BM_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The first start: the program writes both default files before its window shows.
void BM_FirstStartup(benchmark::State& state) {
    RunStartups(state, true);
}
BENCHMARK(BM_FirstStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
