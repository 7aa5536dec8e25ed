// The engine's speed on the program's own workloads: reading a field of the current record, saving
// and reading back a list of 10,000 people, and opening the rate database.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

namespace fs = std::filesystem;

// SaveList writes this many records, so the figure must agree with the 10000 in the benchmark
// names below.
constexpr int kListRows = 10000;

// The order here sets the field numbers, counted from 1, that SaveList and the benchmarks use:
// field 3 is the income, field 6 the bank card.
std::vector<FieldInf> ListFields() {
    return {{"姓名", kFieldText, 16},      {"身份证号", kFieldText, 20},
            {"收入", kFieldDouble, 0},     {"应缴税", kFieldDouble, 0},
            {"所得合计", kFieldDouble, 0}, {"银行卡号", kFieldText, 20}};
}

// A folder that lives as long as the benchmark program.
const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = (fs::temp_directory_path() / "bench_tabledb.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return new std::string(pattern);  // kept alive for the exit handler
    }();
    // A static initialiser registers the handler once, however often Folder is called.
    static const bool cleanup = std::atexit([] { fs::remove_all(*folder); }) == 0;
    (void)cleanup;
    return *folder;
}

// Saves the list the way the batch window does: empty the file, then one record per row.
bool SaveList(const std::string& file) {
    // The file must already exist. The checks run in order, so records are deleted only after the
    // right table has been opened and selected.
    if (!OpenTableDatabase(file, "打开的文件名") || !SelectDatabase("打开的文件名") ||
        !DeleteAllRecords()) {
        return false;
    }
    // Field 5 is the income less the tax: row 1 holds 8001, 98.25 and 7902.75.
    for (int row = 1; row <= kListRows; ++row) {
        AppendRecord();
        WriteField(1, "职工" + std::to_string(row));
        WriteField(2, std::string("110101199001011234"));
        WriteField(3, 8000.0 + row);
        WriteField(4, 98.25);
        WriteField(5, 7901.75 + row);
        WriteField(6, std::string("6222020200112233445"));
    }
    return CloseTableDatabase("打开的文件名");
}

// The first call creates and fills the file; later calls only return its path. Each benchmark
// calls this before its loop, so the set-up is not timed and any of them can run alone.
std::string ListFile() {
    static const std::string file = [] {
        const std::string f = Folder() + "/个人所得税扣税表.dat";
        if (!CreateDatabase(f, ListFields()) || !SaveList(f)) std::abort();
        return f;
    }();
    return file;
}

void BM_ReadFieldDouble(benchmark::State& state) {
    if (!OpenTableDatabase(ListFile(), "read")) state.SkipWithError("cannot open the list");
    // The record never moves, so every pass reads the same field; DoNotOptimize keeps the compiler
    // from discarding the result.
    for (auto _ : state) benchmark::DoNotOptimize(ReadField(3));
    CloseTableDatabase("read");
}
BENCHMARK(BM_ReadFieldDouble);

void BM_SaveListOf10000(benchmark::State& state) {
    const std::string file = ListFile();
    // Each pass replaces the list left by the one before, so the time covers opening, emptying,
    // refilling and closing.
    for (auto _ : state) {
        if (!SaveList(file)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveListOf10000)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadListOf10000(benchmark::State& state) {
    const std::string file = ListFile();
    for (auto _ : state) {
        if (!OpenTableDatabase(file, "打开的文件名")) state.SkipWithError("open failed");
        SelectDatabase("打开的文件名");
        MoveFirst();
        const int count = GetRecordCount();
        // With the full list this makes 60,000 field reads per pass, timed together with the
        // opening and closing.
        for (int i = 1; i <= count; ++i) {
            for (int field = 1; field <= 6; ++field) benchmark::DoNotOptimize(ReadField(field));
            SkipRecords();
        }
        CloseTableDatabase("打开的文件名");
    }
}
BENCHMARK(BM_OpenAndReadListOf10000)->Unit(benchmark::kMillisecond);

void BM_OpenRateDatabase(benchmark::State& state) {
    const std::string file = Folder() + "/" + kRateDatabaseFileName;
    // The library may call this function more than once in a run, so an image already written is
    // used again.
    if (!FileExists(file)) WriteBytesToFile(file, ToBytes(DefaultRateImage()));
    // Fetched before the loop to keep its cost out of the time for opening.
    const std::string password = RateDatabasePassword();
    for (auto _ : state) {
        if (!OpenTableDatabase(file, kRateDatabaseAlias, password)) {
            state.SkipWithError("open failed");
        }
        CloseTableDatabase(kRateDatabaseAlias);
    }
}
BENCHMARK(BM_OpenRateDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
