// Saves killed at random moments: afterwards the file holds the old records or the new ones, all
// of them, and the next open leaves nothing else in the folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>

#include "platform/tabledb/tabledb.h"
#include "tabledb/test_support.h"

namespace tabledb_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListRecords = 10000;
constexpr int kRateRecords = 9;
constexpr int kRateFields = 24;
constexpr const char* kPassword = "abc1234567";

// The values generation g writes into record r: every field tells both apart.
Value ListValue(int g, int r, int field) {
    switch (field) {
        case 1:
            return "职工" + std::to_string(r);
        case 2:
            return "1101" + std::to_string(g) + "-" + std::to_string(r);
        case 3:
            return 8000.0 + r + g * 100000.0;
        case 4:
            return double(g);
        case 5:
            return r * 0.25;
        default:
            return "6222" + std::to_string(g);
    }
}

bool WriteList(int g) {
    if (!DeleteAllRecords()) return false;
    for (int r = 1; r <= kListRecords; ++r) {
        if (!AppendRecord()) return false;
        for (int field = 1; field <= 6; ++field) {
            if (!WriteField(field, ListValue(g, r, field))) return false;
        }
    }
    return true;
}

// The generation the open list holds whole; -1 when its records are no generation's.
int ListGeneration() {
    if (GetRecordCount() != kListRecords || !MoveFirst()) return -1;
    const int g = static_cast<int>(std::get<double>(ReadField(4)));
    for (int r = 1; r <= kListRecords; ++r, SkipRecords()) {
        for (int field = 1; field <= 6; ++field) {
            if (ReadField(field) != ListValue(g, r, field)) return -1;
        }
    }
    return g;
}

std::vector<FieldInf> RateFields() {
    std::vector<FieldInf> fields;
    for (int n = 1; n <= kRateFields; ++n) {
        fields.push_back({"字段" + std::to_string(n), n % 6 == 0 ? kFieldText : kFieldDouble, 40});
    }
    return fields;
}

Value RateValue(int g, int r, int field) {
    if (field % 6 == 0) return "备注" + std::to_string(g);
    return g * 1000.0 + r * 30 + field;
}

bool WriteRates(int g) {
    if (!MoveFirst()) return false;
    for (int r = 1; r <= kRateRecords; ++r, SkipRecords()) {
        for (int field = 1; field <= kRateFields; ++field) {
            if (!WriteField(field, RateValue(g, r, field))) return false;
        }
    }
    return true;
}

int RateGeneration() {
    if (GetRecordCount() != kRateRecords || !MoveFirst()) return -1;
    const int g = static_cast<int>(std::get<double>(ReadField(1))) / 1000;
    for (int r = 1; r <= kRateRecords; ++r, SkipRecords()) {
        for (int field = 1; field <= kRateFields; ++field) {
            if (ReadField(field) != RateValue(g, r, field)) return -1;
        }
    }
    return g;
}

void SleepFor(Clock::duration d) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    timespec t{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (nanosleep(&t, &t) != 0) {
    }
}

// Runs the work in a child process and, given a delay, kills it once it has worked that long;
// true when it was killed before it ended by itself. A child that ends by itself must have
// succeeded; took receives how long its work took. The child tells over a pipe when its work
// starts, so the time fork and exit take does not count.
bool RunAndKill(const std::function<bool()>& work, std::optional<Clock::duration> delay,
                Clock::duration* took = nullptr) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        const char started = 1;
        if (write(channel[1], &started, 1) != 1) std::_Exit(4);
        const auto start = Clock::now();
        const bool ok = work();
        const long long ticks = (Clock::now() - start).count();
        if (write(channel[1], &ticks, sizeof ticks) != sizeof ticks) std::_Exit(4);
        std::_Exit(ok ? 0 : 3);
    }
    EXPECT_GT(child, 0);
    close(channel[1]);
    char started = 0;
    EXPECT_EQ(read(channel[0], &started, 1), 1);
    if (delay) {
        SleepFor(*delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    long long ticks = 0;
    const bool reported = read(channel[0], &ticks, sizeof ticks) == sizeof ticks;
    close(channel[0]);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the work failed by itself";
        EXPECT_TRUE(reported);
        if (took != nullptr) *took = Clock::duration(ticks);
        return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

// The time the work takes in a child process that is left to finish: the shortest of three runs,
// so that a slow run does not make most kills come too late.
Clock::duration Duration(const std::function<bool()>& work) {
    Clock::duration shortest = Clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        Clock::duration took{};
        EXPECT_FALSE(RunAndKill(work, std::nullopt, &took));
        shortest = std::min(shortest, took);
    }
    return shortest;
}

class InterruptedSave : public TempFolderTest {
protected:
    const unsigned seed_ = std::random_device{}();
    std::mt19937 random_{seed_};
    const testing::ScopedTrace trace_{__FILE__, __LINE__, "random seed " + std::to_string(seed_)};

    // A delay from 0 to a little more than the duration.
    Clock::duration Delay(Clock::duration duration) {
        std::uniform_int_distribution<long long> pick(0, duration.count() * 11 / 10);
        return Clock::duration(pick(random_));
    }

    struct Tally {
        int interrupted = 0;  // kills that landed within the work
        int kept = 0;         // of those, the ones that left the old generation
        int kills = 0;
    };

    // Runs the work in a child killed at a random moment, again and again, until `wanted` kills
    // have landed within it (a kill after the child ended, more often on a loaded machine, does not
    // count; three times as many tries at most). The work writes generation `next`; after each
    // kill `found` reopens the file and tells the generation it holds: the last one committed, or
    // the new one when the work may have got that far.
    Tally KillRepeatedly(const std::function<bool()>& work, int& next, int wanted,
                         const std::function<int()>& found) {
        const Clock::duration duration = Duration(work);
        int committed = next++;
        Tally tally;
        for (; tally.interrupted < wanted && tally.kills < 3 * wanted; ++tally.kills) {
            SCOPED_TRACE("kill " + std::to_string(tally.kills + 1));
            const bool killed = RunAndKill(work, Delay(duration));
            tally.interrupted += killed;
            const int generation = found();
            if (killed) {
                EXPECT_TRUE(generation == committed || generation == next)
                    << "found " << generation;
            } else {
                EXPECT_EQ(generation, next);
            }
            tally.kept += killed && generation == committed;
            if (generation == next) committed = next;
            ++next;
        }
        EXPECT_EQ(tally.interrupted, wanted);
        return tally;
    }
};

TEST_F(InterruptedSave, AKilledListSaveLeavesTheOldOrTheNewListWhole) {
    const std::string file = File("个人所得税扣税表.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    ASSERT_TRUE(WriteList(0));
    ASSERT_TRUE(CloseTableDatabase("list"));

    int next = 1;
    auto save = [&] {
        return OpenTableDatabase(file, "list") && WriteList(next) && CloseTableDatabase("list");
    };
    const Tally tally = KillRepeatedly(save, next, 100, [&] {
        EXPECT_TRUE(OpenTableDatabase(file, "list"));
        EXPECT_EQ(Names(), std::vector<std::string>{"个人所得税扣税表.dat"});
        const int generation = ListGeneration();
        EXPECT_TRUE(CloseTableDatabase("list"));
        return generation;
    });
    EXPECT_GE(tally.kept, 1);  // some kills land before the commit
    std::printf("%d of %d saves interrupted, %d of them kept the old list\n", tally.interrupted,
                tally.kills, tally.kept);
}

// An enciphered file commits by renaming a new file over the old one.
TEST_F(InterruptedSave, AKilledCommitOfAnEncipheredFileLeavesTheOldOrTheNewFileWhole) {
    const std::string file = File("设置税率表.dat");
    ASSERT_TRUE(CreateDatabase(file, RateFields(), kPassword));
    ASSERT_TRUE(OpenTableDatabase(file, "rates", kPassword));
    for (int r = 1; r <= kRateRecords; ++r) ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteRates(0));
    ASSERT_TRUE(CommitAllDatabases());

    // The child inherits the open file, so only the writes and the commit are timed and killed.
    int next = 1;
    auto commit = [&] { return WriteRates(next) && CommitAllDatabases(); };
    const Tally tally = KillRepeatedly(commit, next, 20, [&] {
        // The copy this process holds is as it was before the child's commit; nothing to write.
        EXPECT_TRUE(CloseTableDatabase("rates"));
        EXPECT_TRUE(OpenTableDatabase(file, "rates", kPassword));
        EXPECT_EQ(Names(), std::vector<std::string>{"设置税率表.dat"});
        return RateGeneration();
    });
    std::printf("%d of %d commits interrupted, %d of them kept the old file\n", tally.interrupted,
                tally.kills, tally.kept);
}

using Leftovers = TempFolderTest;

// What interrupted writes leave is removed when the file is next opened or written, but only what
// is unmistakably the engine's own: a regular file named as its temporary files are named, that no
// living writer holds locked.
TEST_F(Leftovers, OnlyTheEnginesOwnTemporaryFilesAreRemoved) {
    const std::string list = File("list.dat");
    const std::string rates = File("rates.dat");
    ASSERT_TRUE(CreateDatabase(list, ListFields()));
    ASSERT_TRUE(CreateDatabase(rates, ListFields(), kPassword));
    auto make = [&](const std::string& name) { ASSERT_TRUE(WriteBytesToFile(File(name), {1})); };
    const std::vector<std::string> kept = {
        "list.dat.tmp-0123456789ABCDEF",      // capitals
        "list.dat.tmp-0123456789abcde",       // a digit short
        "list.dat.tmp-0123456789abcdef0",     // a digit more
        "list.dat.tmp-0123456789abcdeg",      // no hexadecimal digit
        "list.dat.tmp-0123456789abcdef.txt",  // something after it
        "xlist.dat.tmp-0123456789abcdef",     // another file's
        "list.dat.bak",
        "list.dat.tmp-1111111111111111",  // a folder
        "list.dat.tmp-2222222222222222",  // a symbolic link
        "list.dat.tmp-3333333333333333",  // locked by a writer that is still at work
        "target",
    };
    for (const auto& name : kept) {
        if (name.ends_with("1111")) {
            fs::create_directory(File(name));
        } else if (name.ends_with("2222")) {
            fs::create_symlink(File("target"), File(name));
        } else {
            make(name);
        }
    }
    const int writer = open(File("list.dat.tmp-3333333333333333").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    make("list.dat.tmp-0123456789abcdef");
    make("rates.dat.tmp-fedcba9876543210");

    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"list.dat", "rates.dat", "rates.dat.tmp-fedcba9876543210"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);

    // A commit of an enciphered file writes it anew, and clears up beside it first.
    ASSERT_TRUE(OpenTableDatabase(rates, "rates", kPassword));
    make("rates.dat.tmp-0000000000000000");
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(CommitAllDatabases());
    std::erase(expected, "rates.dat.tmp-fedcba9876543210");
    EXPECT_EQ(Names(), expected);

    // Once its writer is gone, the locked file is a leftover too.
    close(writer);
    ASSERT_TRUE(CloseTableDatabase("list"));
    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    std::erase(expected, "list.dat.tmp-3333333333333333");
    EXPECT_EQ(Names(), expected);
}

// SQLite completes a journal's header only once the journal is synced, just before the file
// itself changes; a commit killed before that leaves a journal that restores nothing.
TEST_F(Leftovers, AJournalThatRestoresNothingIsRemovedBesideTheEnginesFilesOnly) {
    const std::string list = File("list.dat");
    ASSERT_TRUE(CreateDatabase(list, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("甲")));
    ASSERT_TRUE(CloseTableDatabase("list"));
    const Bytes before = FileBytes(list);
    const std::string foreign = File("foreign.db");
    RunSql(foreign, "CREATE TABLE t(x)");
    for (const auto& file : {list, foreign}) {
        ASSERT_TRUE(WriteBytesToFile(file + "-journal", Bytes(4096, 0)));
    }

    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    EXPECT_EQ(ReadField(1), Value(std::string("甲")));
    EXPECT_FALSE(OpenTableDatabase(foreign, "foreign"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"foreign.db", "foreign.db-journal", "list.dat"}));
    ASSERT_TRUE(CloseTableDatabase("list"));
    EXPECT_EQ(FileBytes(list), before);
}

}  // namespace
}  // namespace tabledb_test
