// The batch window's commands over a full list of 10,000 people, as a user runs them: the program
// is started as ProgramStart starts it (offscreen, with scripted dialogs), the batch window is
// loaded, and each command is a real click or key on the window, timed until it has returned and
// the window has redrawn. Each benchmark times its peer in the same iterations:
//
//   ComputeBatch/<rule>  the 计算 button; peer: a bare C++ loop doing the same arithmetic (parse
//                        the income text, find the bracket in a table in memory, compute, round,
//                        format the two texts), checked against the grid cell by cell
//   SaveList             the 保存 button (the computation, the dialog, the list file written);
//                        peer: the bare arithmetic, then the same 10,000 records written with
//                        SQLite in one transaction
//   OpenList             the 打开 button; peer: the records read back with SQLite as texts
//   PasteAndCompute      Ctrl+V of 10,000 rows into the grid and the computation its key release
//                        starts; peer: the clipboard text split into cells and the bare arithmetic
//   PrintToPdf           the 打印 button, printing into a PDF file; peer: the same rows drawn as a
//                        table with QPainter into a PDF file
//
//   The counters give the medians of the action, of its peer and their ratio, and of parts
//   of the action where they are timed apart.
//
//   bench_batch --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_globals.h"
#include "batch_session.h"
#include "bench_support.h"
#include "rates/rates.h"

namespace {

using bench::Clock;
using bench::ListRow;
using bench::PeerSamples;
using bench::Seconds;

constexpr int kRows = bench::kListRows;
constexpr int kTaxColumn = 4;
constexpr int kAfterTaxColumn = 5;

// The five computations of the list: kind and burden radios.
enum class Rule {
    WagesSelfBorne,
    WagesEmployerBorne,
    LabourSelfBorne,
    LabourEmployerBorne,
    Royalties
};

struct RuleRadios {
    const char* kind;
    const char* burden;  // nullptr: the kind sets it
};

RuleRadios RadiosOf(Rule rule) {
    switch (rule) {
        case Rule::WagesSelfBorne:
            return {"单选框薪金2", "单选框税前2"};
        case Rule::WagesEmployerBorne:
            return {"单选框薪金2", "单选框税后2"};
        case Rule::LabourSelfBorne:
            return {"单选框劳务费2", "单选框税前2"};
        case Rule::LabourEmployerBorne:
            return {"单选框劳务费2", "单选框税后2"};
        case Rule::Royalties:
            return {"单选框稿酬2", nullptr};
    }
    return {};
}

// ---- the bare arithmetic -------------------------------------------------------------------

constexpr double kTolerance = 1e-7;

struct RateRecord {
    double threshold, lower, upper, ratePercent, quick;
};
using RateRecords = std::array<RateRecord, kRateRecordCount>;

// The rates of a table as the default rate database holds them, in memory.
RateRecords RecordsOf(int table) {
    RateRecords records{};
    for (int r = 0; r < kRateRecordCount; ++r) {
        const RateGroupDefaults& d = kDefaultRates[table][r];
        records[r] = {d.threshold, d.lowerBound, d.upperBound, d.ratePercent, d.quickDeduction};
    }
    return records;
}

const RateRecords kWages = RecordsOf(0);
const RateRecords kLabourBeforeTax = RecordsOf(1);
const RateRecords kLabourAfterTax = RecordsOf(2);
const RateRecords kRoyalties = RecordsOf(3);

double Round(double x, double scale) {
    const double scaled = std::fabs(x) * scale + 1e-12;
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5) whole += 1.0;
    const double result = whole / scale;
    return x < 0 ? -result : result;
}

void Format(double value, std::string& text) {
    if (value == 0) {
        text = "0";
        return;
    }
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13).ptr;
    text.assign(buffer, end);
}

double Parse(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

const RateRecord* Bracket(const RateRecords& records, double x) {
    for (const RateRecord& record : records) {
        if (x - record.lower >= -kTolerance && x - record.upper < -kTolerance) return &record;
    }
    return nullptr;
}

// One row of the list under the rule: the tax and after-tax texts as the grid is to show them.
void BareRow(Rule rule, const std::string& income, std::string& tax, std::string& after) {
    const double I = Parse(income);
    const auto noTax = [&] {
        tax.clear();
        after = income;
    };
    switch (rule) {
        case Rule::WagesSelfBorne: {
            const int thr = int(kWages[0].threshold);
            const double T = I - thr;
            if (I - thr < -kTolerance) return noTax();
            double rate = 0.03;
            int quick = 0;
            if (const RateRecord* b = Bracket(kWages, T)) {
                rate = b->ratePercent / 100;
                quick = int(b->quick);
            }
            const double t = Round(T * rate - quick, 100);
            if (t <= kTolerance) return noTax();
            Format(t, tax);
            Format(Round((T - t) + thr, 100), after);
            return;
        }
        case Rule::WagesEmployerBorne: {
            const int thr = int(kWages[0].threshold);
            const double T = I - thr;
            double rate = 0.03;
            int quick = 0;
            for (const RateRecord& b : kWages) {
                const double r = b.ratePercent / 100;
                const double q = int(b.quick);
                if (T - (b.lower - (b.lower * r - q)) >= -kTolerance &&
                    T - (b.upper - (b.upper * r - q)) < -kTolerance) {
                    rate = r;
                    quick = int(q);
                    break;
                }
            }
            const double G = Round((T - quick) / (1 - rate) + thr, 100);
            if (!std::isfinite(G)) return noTax();
            if (Round((G - T) - thr, 1000) <= kTolerance) return noTax();
            Format(Round((G - T) - thr, 100), tax);
            Format(G, after);
            return;
        }
        case Rule::LabourSelfBorne:
        case Rule::LabourEmployerBorne: {
            const bool self = rule == Rule::LabourSelfBorne;
            const RateRecords& table = self ? kLabourBeforeTax : kLabourAfterTax;
            const int thr = int(table[0].threshold);
            const int hi1 = int(table[0].upper);
            const int expense = int(table[0].ratePercent);
            int quick = int(table[0].quick);
            double rate = table[0].ratePercent;
            double t;
            if (I - hi1 <= kTolerance) {
                t = self ? Round((((I - thr) * rate) / 100) - quick, 100)
                         : Round(((((I - thr) / (1 - (expense / 100.0))) * expense) / 100) - quick,
                                 100);
            } else {
                if (const RateRecord* b = Bracket(table, I)) {
                    rate = b->ratePercent;
                    quick = int(b->quick);
                }
                if (self) {
                    t = Round((((I - ((I * expense) / 100)) * rate) / 100) - quick, 100);
                } else {
                    const double F = 1 - (expense / 100.0);
                    t = Round(
                        (((((I - quick) * F) / (1 - ((rate / 100) * F))) * rate) / 100) - quick,
                        100);
                }
            }
            if (!std::isfinite(t) || t <= kTolerance) return noTax();
            Format(t, tax);
            Format(self ? I - t : t + I, after);
            return;
        }
        case Rule::Royalties: {
            const int thr = int(kRoyalties[0].threshold);
            const int rate1 = int(kRoyalties[0].ratePercent);
            const int hi1 = int(kRoyalties[0].upper);
            const int reduction = int(kRoyalties[1].ratePercent);
            double t;
            if (I - thr <= kTolerance) {
                t = 0;
            } else if (I - hi1 <= kTolerance) {
                t = Round((((I - thr) * rate1) / 100) * (1 - (reduction / 100.0)), 100);
            } else {
                t = Round((((I * (1 - (rate1 / 100.0))) * rate1) / 100) * (1 - (reduction / 100.0)),
                          100);
            }
            Format(t, tax);
            Format(I - t, after);
            return;
        }
    }
}

// The bare computation of every row, its texts kept for the check against the grid.
struct BareList {
    explicit BareList(std::vector<std::string> incomeTexts)
        : incomes(std::move(incomeTexts)), taxes(incomes.size()), afters(incomes.size()) {}

    double Run(Rule rule) {
        const auto begin = Clock::now();
        for (std::size_t i = 0; i < incomes.size(); ++i)
            BareRow(rule, incomes[i], taxes[i], afters[i]);
        benchmark::DoNotOptimize(taxes.data());
        return Seconds(begin, Clock::now());
    }

    std::vector<std::string> incomes, taxes, afters;
};

// ---- the program ---------------------------------------------------------------------------

// The program with the batch window loaded, as every benchmark here drives it.
class BatchSession : public bench::BatchWindowSession {
public:
    void ChooseRule(Rule rule) {
        const RuleRadios radios = RadiosOf(rule);
        Click(radios.kind);
        if (radios.burden) Click(radios.burden);
    }

    // False (with the first difference in state) unless the grid shows the bare texts.
    bool ShowsBareResults(benchmark::State& state, const BareList& bare) {
        AdvancedGrid* grid = Grid();
        for (int r = 1; r <= kRows; ++r) {
            const std::string tax = grid->readCell(r, kTaxColumn);
            const std::string after = grid->readCell(r, kAfterTaxColumn);
            if (tax != bare.taxes[r - 1] || after != bare.afters[r - 1]) {
                const std::string message = "row " + std::to_string(r) + ": grid " + tax + " / " +
                                            after + ", bare " + bare.taxes[r - 1] + " / " +
                                            bare.afters[r - 1];
                state.SkipWithError(message.c_str());
                return false;
            }
        }
        return true;
    }
};

// ---- the benchmarks ------------------------------------------------------------------------

void BM_ComputeBatch(benchmark::State& state, Rule rule) {
    BatchSession session;
    session.ChooseRule(rule);
    BareList bare(session.FillList());
    PeerSamples samples("compute", "bare");
    for (auto _ : state) {
        // The handler against the bare loop; the redraw that follows is reported beside it.
        const bench::BatchWindowSession::Wait compute = session.Click("图形按钮计算");
        samples.Add(state, compute.handler, bare.Run(rule));
        samples.AddPart("redraw", compute.redraw);
    }
    if (LastBatchRow != kRows) {
        state.SkipWithError("the list was not computed to its end");
        return;
    }
    if (!session.ShowsBareResults(state, bare)) return;
    samples.Report(state);
}
BENCHMARK_CAPTURE(BM_ComputeBatch, wages_self_borne, Rule::WagesSelfBorne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, wages_employer_borne, Rule::WagesEmployerBorne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, labour_self_borne, Rule::LabourSelfBorne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, labour_employer_borne, Rule::LabourEmployerBorne)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeBatch, royalties, Rule::Royalties)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- bare SQLite peers of the list file ----------------------------------------------------

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows with their bare results written as six-field records into a new SQLite file.
bool BareSave(const std::string& file, const BareList& bare) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
    bool ok = Exec(db,
                   "CREATE TABLE list(name TEXT, id TEXT, income REAL, tax REAL, net REAL, "
                   "card TEXT); BEGIN");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO list VALUES(?,?,?,?,?,?)", -1, &insert,
                                  nullptr) == SQLITE_OK;
    for (int r = 1; ok && r <= kRows; ++r) {
        const std::array<std::string, 6> row = ListRow(r);
        sqlite3_bind_text(insert, 1, row[0].c_str(), int(row[0].size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, row[1].c_str(), int(row[1].size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, Parse(bare.incomes[r - 1]));
        sqlite3_bind_double(insert, 4, Parse(bare.taxes[r - 1]));
        sqlite3_bind_double(insert, 5, Parse(bare.afters[r - 1]));
        sqlite3_bind_text(insert, 6, row[5].c_str(), int(row[5].size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// Every record of the bare file read back as six texts.
bool BareOpen(const std::string& file, std::vector<std::array<std::string, 6>>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* select = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT * FROM list", -1, &select, nullptr) == SQLITE_OK;
    std::size_t i = 0;
    while (ok && sqlite3_step(select) == SQLITE_ROW && i < rows.size()) {
        for (int c = 0; c < 6; ++c) {
            if (sqlite3_column_type(select, c) == SQLITE_FLOAT) {
                Format(sqlite3_column_double(select, c), rows[i][c]);
            } else {
                rows[i][c] = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
            }
        }
        ++i;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return ok && i == rows.size();
}

// The 保存 button on a list that its file already holds (the usual save).
void BM_SaveList(benchmark::State& state) {
    BatchSession session;
    BareList bare(session.FillList());
    session.dialogs.fileAnswer = session.folder.File("个人所得税扣税表.dat");
    session.Click("图形按钮保存");
    const std::string bareFile = session.folder.File("bare.sqlite");
    PeerSamples samples("save", "bare");
    for (auto _ : state) {
        const double save = session.Click("图形按钮保存").total();
        const auto begin = Clock::now();
        bare.Run(Rule::WagesSelfBorne);
        const bool saved = BareSave(bareFile, bare);
        const double peer = Seconds(begin, Clock::now());
        if (!saved) {
            state.SkipWithError("the bare SQLite file was not written");
            return;
        }
        samples.Add(state, save, peer);
    }
    if (!session.dialogs.messages.empty() || !FileExists(session.dialogs.fileAnswer)) {
        state.SkipWithError("the list file was not saved");
        return;
    }
    samples.Report(state);
}
BENCHMARK(BM_SaveList)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 打开 button on a list file of 10,000 people.
void BM_OpenList(benchmark::State& state) {
    BatchSession session;
    BareList bare(session.FillList());
    session.dialogs.fileAnswer = session.folder.File("个人所得税扣税表.dat");
    session.Click("图形按钮保存");
    bare.Run(Rule::WagesSelfBorne);
    const std::string bareFile = session.folder.File("bare.sqlite");
    if (!BareSave(bareFile, bare)) {
        state.SkipWithError("the bare SQLite file was not written");
        return;
    }
    std::vector<std::array<std::string, 6>> bareRows(kRows);
    PeerSamples samples("open", "bare");
    for (auto _ : state) {
        const double open = session.Click("图形按钮打开").total();
        const auto begin = Clock::now();
        const bool read = BareOpen(bareFile, bareRows);
        const double peer = Seconds(begin, Clock::now());
        if (!read) {
            state.SkipWithError("the bare SQLite file was not read");
            return;
        }
        samples.Add(state, open, peer);
    }
    if (!session.dialogs.messages.empty() ||
        session.Grid()->readCell(kRows, 1) != ListRow(kRows)[0]) {
        state.SkipWithError("the list file was not opened");
        return;
    }
    samples.Report(state);
}
BENCHMARK(BM_OpenList)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ctrl+V of a spreadsheet's 10,000 rows (six cells each, tab-separated) at row 1, column 1, and
// the computation that the release of V starts.
void BM_PasteAndCompute(benchmark::State& state) {
    BatchSession session;
    std::vector<std::string> incomes;
    for (int r = 1; r <= kRows; ++r) incomes.push_back(ListRow(r)[2]);
    QGuiApplication::clipboard()->setText(QString::fromStdString(bench::ListAsClipboardText()));
    BareList bare(incomes);
    AdvancedGrid* grid = session.Grid();
    grid->setFocus();
    PeerSamples samples("paste", "bare");
    for (auto _ : state) {
        grid->setCursorCell(1, 1);
        // The press pastes, the release computes; the redraw follows both.
        const auto begin = Clock::now();
        QTest::keyPress(grid, Qt::Key_V, Qt::ControlModifier);
        const auto pasted = Clock::now();
        const bench::BatchWindowSession::Wait compute = bench::BatchWindowSession::Timed(
            [grid] { QTest::keyRelease(grid, Qt::Key_V, Qt::ControlModifier); });
        const double paste = Seconds(begin, pasted) + compute.total();
        samples.AddPart("press", Seconds(begin, pasted));
        samples.AddPart("release", compute.handler);
        samples.AddPart("redraw", compute.redraw);

        const auto peerBegin = Clock::now();
        const std::string clip = QGuiApplication::clipboard()->text().toStdString();
        std::size_t start = 0, row = 0;
        std::vector<std::string> cells;
        cells.reserve(6);
        while (start < clip.size() && row < bare.incomes.size()) {
            std::size_t end = clip.find("\r\n", start);
            if (end == std::string::npos) end = clip.size();
            cells.clear();
            std::size_t from = start;
            for (;;) {
                const std::size_t tab = clip.find('\t', from);
                if (tab == std::string::npos || tab > end) {
                    cells.emplace_back(clip, from, end - from);
                    break;
                }
                cells.emplace_back(clip, from, tab - from);
                from = tab + 1;
            }
            bare.incomes[row++] = cells[2];
            start = end + 2;
        }
        bare.Run(Rule::WagesSelfBorne);
        samples.Add(state, paste, Seconds(peerBegin, Clock::now()));
    }
    if (LastBatchRow != kRows) {
        state.SkipWithError("the pasted list was not computed to its end");
        return;
    }
    if (!session.ShowsBareResults(state, bare)) return;
    samples.Report(state);
}
BENCHMARK(BM_PasteAndCompute)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rows drawn as a plain table into a PDF file: a header row and 40 rows a page.
void BarePrint(const std::string& pdf, BatchSession& session) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const int rowHeight = page.height() / 42;
    const int columnWidth = page.width() / 7;
    AdvancedGrid* grid = session.Grid();
    int y = 0;
    for (int r = 1; r <= kRows; ++r) {
        if (y == 0) {
            for (int c = 0; c < 7; ++c) {
                painter.drawText(QRect(c * columnWidth, 0, columnWidth, rowHeight), Qt::AlignCenter,
                                 QString::fromStdString(grid->readCell(0, c)));
            }
            y = rowHeight;
        }
        for (int c = 0; c < 7; ++c) {
            const QRect cell(c * columnWidth, y, columnWidth, rowHeight);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignVCenter | Qt::AlignRight,
                             QString::fromStdString(grid->readCell(r, c)));
        }
        y += rowHeight;
        if (y + rowHeight > page.height() - rowHeight && r < kRows) {
            printer.newPage();
            y = 0;
        }
    }
}

// The 打印 button on a computed list of 10,000 people, printing into a PDF file.
void BM_PrintToPdf(benchmark::State& state) {
    BatchSession session;
    session.FillList();
    session.Click("图形按钮计算");
    session.dialogs.printAnswer = true;
    session.dialogs.printToPdf = session.folder.File("batch.pdf");
    const std::string barePdf = session.folder.File("bare.pdf");
    PeerSamples samples("print", "bare");
    for (auto _ : state) {
        std::filesystem::remove(session.dialogs.printToPdf);
        const double print = session.Click("图形按钮打印").total();
        const auto begin = Clock::now();
        BarePrint(barePdf, session);
        samples.Add(state, print, Seconds(begin, Clock::now()));
    }
    if (!FileExists(session.dialogs.printToPdf) || !FileExists(barePdf)) {
        state.SkipWithError("no PDF file was printed");
        return;
    }
    state.counters["pdf_kb"] =
        double(std::filesystem::file_size(session.dialogs.printToPdf)) / 1024;
    samples.Report(state);
}
BENCHMARK(BM_PrintToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
