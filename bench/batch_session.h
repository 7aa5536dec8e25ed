#pragma once
// The program as the batch benchmarks drive it: started as ProgramStart starts it (offscreen,
// with scripted dialogs), the batch window loaded beside the calculator without its modal loop,
// and a list of 10,000 people.

#include <QApplication>
#include <QTest>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/files/files.h"
#include "platform/grid/advanced_grid.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"
#include "support/program_run.h"
#include "support/recording_responder.h"

namespace bench {

inline constexpr int kListRows = 10000;

// The cells of list row r: name, identity number, income, tax, after-tax amount, bank card.
inline std::array<std::string, 6> ListRow(int r) {
    return {"张" + std::to_string(r),
            "11010519800101" + std::to_string(1000 + r % 9000),
            std::to_string(3000 + (r * 37) % 90000) + ".50",
            "",
            "",
            "6222020200112233" + std::to_string(100 + r % 900)};
}

// The whole list as a spreadsheet copies it: six tab-separated cells a row, rows ended by CR LF.
inline std::string ListAsClipboardText() {
    std::string text;
    for (int r = 1; r <= kListRows; ++r) {
        const std::array<std::string, 6> row = ListRow(r);
        for (int c = 0; c < 6; ++c) text += row[c] + (c < 5 ? "\t" : "\r\n");
    }
    return text;
}

// Message boxes recorded, every file dialog confirmed with fileAnswer, print dialogs confirmed
// into printToPdf.
class ScriptedDialogs : public RecordingResponder {
public:
    std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return fileAnswer; }
    std::string fileAnswer;
};

class BatchWindowSession {
public:
    BatchWindowSession() {
        SetProgramFolder(folder.path());
        StartProgramForTest(dialogs);
        LoadWindow("BatchWindow", "", false);
        QCoreApplication::processEvents();
    }
    ~BatchWindowSession() { StopProgramForTest(); }
    BatchWindowSession(const BatchWindowSession&) = delete;
    BatchWindowSession& operator=(const BatchWindowSession&) = delete;

    AdvancedGrid* Grid() { return ControlAs<AdvancedGrid>({"BatchWindow", "高级表格1"}); }

    // The seconds a user action takes: its handlers, then the redraw of the window that follows.
    struct Wait {
        double handler = 0;
        double redraw = 0;
        double total() const { return handler + redraw; }
    };

    template <class Action>
    static Wait Timed(Action action) {
        const auto begin = Clock::now();
        action();
        const auto handled = Clock::now();
        QCoreApplication::processEvents();
        return {Seconds(begin, handled), Seconds(handled, Clock::now())};
    }

    // A click on a button or radio of the batch window.
    Wait Click(const char* control) {
        QWidget* widget = FindControlWidget({"BatchWindow", control});
        return Timed([widget] { QTest::mouseClick(widget, Qt::LeftButton); });
    }

    // Rows 1 to 10,000 filled as a user's list; returns their income texts.
    std::vector<std::string> FillList() {
        std::vector<std::string> incomes;
        AdvancedGrid* grid = Grid();
        for (int r = 1; r <= kListRows; ++r) {
            const std::array<std::string, 6> row = ListRow(r);
            for (int c = 1; c <= 6; ++c) grid->writeCell(r, c, row[c - 1]);
            incomes.push_back(row[2]);
        }
        QCoreApplication::processEvents();
        return incomes;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
};

}  // namespace bench
