// One press of the batch window's calculate button over a full list of 10,000 people: the old
// totals row is sought, every row is computed under the chosen kind and burden (the rate
// database read afresh for each row), the last row is found, the sums are added up and the totals
// row is written. Timed from the click until it has returned.
//
//   bench_batch --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "calculator/globals.h"
#include "calculator/shell.h"
#include "platform/files/files.h"
#include "platform/grid/advanced_grid.h"
#include "platform/grid/grid.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"
#include "platform/tabledb/tabledb.h"

namespace {

void Click(const char* control) {
    QTest::mouseClick(FindControlWidget({"BatchWindow", control}), Qt::LeftButton);
}

void BM_ComputeBatch(benchmark::State& state, const char* kindRadio, const char* burdenRadio) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "taxcalc-bench-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    SetProgramFolder(folder);
    RegisterGridControlClass();
    InitRuntime(ProgramWindows());
    InitGlobals();
    LoadStartWindow("CalculatorWindow");
    // Opened without blocking, so the benchmark can drive it.
    LoadWindow("BatchWindow", "", false);
    QCoreApplication::processEvents();
    Click(kindRadio);
    Click(burdenRadio);
    auto* grid = ControlAs<AdvancedGrid>({"BatchWindow", "高级表格1"});
    for (int r = 1; r <= 10000; ++r) {
        grid->WriteCell(r, 1, "张" + std::to_string(r));
        grid->WriteCell(r, 3, std::to_string(3000 + (r * 37) % 90000) + ".50");
    }
    for (auto _ : state) {
        Click("图形按钮计算");
        benchmark::DoNotOptimize(LastBatchRow);
    }
    if (LastBatchRow != 10000 || grid->ReadCell(9999, 5).empty()) {
        state.SkipWithError("the list was not computed to its end");
    }
    UnloadWindow("BatchWindow");
    UnloadWindow("CalculatorWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseAllDatabases();
    ResetGlobalsForTest();
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_ComputeBatch, wages_self_borne, "单选框薪金2", "单选框税前2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, wages_employer_borne, "单选框薪金2", "单选框税后2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, labour_employer_borne, "单选框劳务费2", "单选框税后2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, royalties, "单选框稿酬2", "单选框税前2")
    ->Unit(benchmark::kMillisecond);

}  // namespace
