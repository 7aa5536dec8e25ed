// One press of the calculate key with a two-line result: the click on 按钮计算 is delivered as a
// mouse press and release, the handler reads the box and the rate database and writes the
// display; timed until the click has returned with the caption written.
//
//   bench_calculator --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "bench_support.h"
#include "calculator/calculator_globals.h"
#include "platform/files/files.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/widget_lookup.h"
#include "support/program_run.h"
#include "support/recording_responder.h"

namespace {

const Control kDisplay{"CalculatorWindow", "标签1"};

void Click(const char* key) {
    QTest::mouseClick(FindControlWidget({"CalculatorWindow", key}), Qt::LeftButton);
}

// The amount 950000 falls in the last wage bracket, so the bracket search visits seven records.
void BM_CalculateKey(benchmark::State& state, const char* mode, const char* expected) {
    bench::TempFolder folder;
    SetProgramFolder(folder.path());
    RecordingResponder dialogs;
    StartProgramForTest(dialogs);
    if (std::string(mode) == "税后") Click("图形按钮1");
    for (const char* key : {"按钮九", "按钮五", "按钮零", "按钮零", "按钮零", "按钮零"}) Click(key);
    for (auto _ : state) {
        Click("按钮计算");
        benchmark::DoNotOptimize(InputEdited);
    }
    if (GetCaption(kDisplay) != expected) state.SkipWithError("unexpected display");
    StopProgramForTest();
}
BENCHMARK_CAPTURE(BM_CalculateKey, wages_self_borne, "税前", "实发数: 539910\r\n应纳税: 410090")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalculateKey, wages_employer_borne, "税后",
                  "合计数：1695618.18\r\n应纳税:  745618.18")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
