// The advanced grid at the batch window's size: 10,001 rows x 7 columns.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_grid --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/grid/advanced_grid.h"
#include "platform/grid/grid.h"
#include "platform/runtime/runtime.h"
#include "rate_editor/rate_editor.h"

namespace {

constexpr int kRows = 10001;
constexpr int kColumns = 7;

// A batch-sized grid, laid out and shown as the batch window shows it.
std::unique_ptr<AdvancedGrid> BatchGrid() {
    auto grid = std::make_unique<AdvancedGrid>();
    grid->setRows(kRows);
    grid->setColumns(kColumns);
    grid->setFixedRows(1);
    grid->setFixedColumns(1);
    grid->setDefaultRowHeight(24);
    grid->setDefaultColumnWidth(80);
    grid->setShownColumnWidth(0, 45);
    grid->setShownColumnWidth(2, 160);
    grid->setShownColumnWidth(6, 150);
    grid->setShownRowHeight(0, 50);
    grid->setCellWrap(0, 0, 0, 6, true);
    grid->alignCells(0, 0, 0, 6, 2);
    grid->alignCells(0, 0, 10000, 0, 2);
    grid->alignCells(1, 3, 10000, 5, 3);
    grid->resize(760, 480);
    grid->show();
    QApplication::processEvents();
    return grid;
}

// One row of a filled list: number, name, identity number, income, tax, net, card.
std::vector<std::string> RowTexts(int r) {
    return {std::to_string(r),
            "张" + std::to_string(r),
            "11010519800101" + std::to_string(1000 + r % 9000),
            std::to_string(3000 + r) + ".50",
            std::to_string(r % 700) + ".25",
            std::to_string(2500 + r) + ".75",
            "6222020200112233" + std::to_string(100 + r % 900)};
}

// 10,000 x 7 texts written, including the repaint they cause.
void BM_WriteCell_10000x7(benchmark::State& state) {
    auto grid = BatchGrid();
    std::vector<std::vector<std::string>> texts;
    for (int r = 1; r < kRows; ++r) texts.push_back(RowTexts(r));
    for (auto _ : state) {
        for (int r = 1; r < kRows; ++r) {
            const std::vector<std::string>& row = texts[r - 1];
            for (int c = 0; c < kColumns; ++c) grid->writeCell(r, c, row[c]);
        }
        QApplication::processEvents();
    }
    state.counters["cells"] = benchmark::Counter(10000.0 * kColumns);
}
BENCHMARK(BM_WriteCell_10000x7)->Unit(benchmark::kMillisecond);

// One ReadCell of a random cell of a filled grid.
void BM_ReadCell(benchmark::State& state) {
    auto grid = BatchGrid();
    for (int r = 1; r < kRows; ++r) {
        const std::vector<std::string> row = RowTexts(r);
        for (int c = 0; c < kColumns; ++c) grid->writeCell(r, c, row[c]);
    }
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> cells(4096);
    for (auto& cell : cells) cell = {int(random() % kRows), int(random() % kColumns)};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [r, c] = cells[i++ & 4095];
        benchmark::DoNotOptimize(grid->readCell(r, c));
    }
}
BENCHMARK(BM_ReadCell)->Unit(benchmark::kNanosecond);

// One ReadCell as the handlers call it, through the window and control names. The editor window
// is loaded without a rate database, so only its layout is made.
void BM_ReadCellThroughControl(benchmark::State& state) {
    RegisterGridControlClass();
    InitRuntime({RateTableWindowTemplate()});
    LoadWindow("RateTableWindow", "", false);
    const Control grid{"RateTableWindow", "高级表格税率表"};
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> cells(4096);
    for (auto& cell : cells) cell = {int(random() % 14), int(random() % 9)};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [r, c] = cells[i++ & 4095];
        benchmark::DoNotOptimize(ReadCell(grid, r, c));
    }
    UnloadWindow("RateTableWindow");
}
BENCHMARK(BM_ReadCellThroughControl)->Unit(benchmark::kNanosecond);

// Scrolling the filled grid from top to bottom: the grid rendered at 100 evenly spaced scroll
// positions; the counters give the median and the longest frame.
void BM_ScrollTopToBottom(benchmark::State& state) {
    auto grid = BatchGrid();
    for (int r = 1; r < kRows; ++r) {
        const std::vector<std::string> row = RowTexts(r);
        for (int c = 0; c < kColumns; ++c) grid->writeCell(r, c, row[c]);
    }
    QApplication::processEvents();
    QImage frame(grid->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = grid->verticalScrollBar();
    std::vector<double> frames;
    for (auto _ : state) {
        for (int step = 0; step < 100; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->maximum() * step / 99);
            grid->render(&frame);
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_ms"] = frames[frames.size() / 2];
    state.counters["frame_max_ms"] = frames.back();
}
BENCHMARK(BM_ScrollTopToBottom)->Unit(benchmark::kMillisecond);

}  // namespace
