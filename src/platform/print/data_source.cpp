// The named data sources and their editing operations, the print-settings dialog and the tables.

#include "platform/print/data_source.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <map>

#include "platform/print/print.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/dispatch.h"

namespace {

// The end of a page range that runs to the last page.
constexpr int kLastPage = 99999;

// The map is built at the first call and lives until the program ends. No entry is ever erased
// here, and std::map does not move its nodes when others are added, so a reference to one source
// stays good while more are created.
std::map<std::string, DataSourceState>& Sources() {
    static std::map<std::string, DataSourceState> sources;
    return sources;
}

struct PrintTable {
    std::string source;
    bool visible = false;
};

std::map<std::string, PrintTable>& Tables() {
    static std::map<std::string, PrintTable> tables;
    return tables;
}

// The number of widths is the table's column count. The code relies on each row holding exactly
// that many cells, which ParseLayout enforces and InsertDataSourceRows keeps.
int ColumnCount(const DataSourceLayout& layout) {
    return int(layout.columnWidths.size());
}

bool InTable(const DataSourceLayout& layout, int row, int column) {
    return row >= 1 && row <= int(layout.rows.size()) && column >= 1 &&
           column <= ColumnCount(layout);
}

// Blocks are compared as half-open ranges, so neighbours do not overlap: rows 1 to 2 against a
// block starting at row 3 gives 3 < 1 + 2, which is false.
bool Overlaps(const LayoutMerge& a, const LayoutMerge& b) {
    return a.row < b.row + b.rows && b.row < a.row + a.rows && a.column < b.column + b.columns &&
           b.column < a.column + a.columns;
}

// The confirmed printer goes with the old layout, because it was set up from that layout's print
// settings; the next print starts again from the new ones.
void ReplaceLayout(DataSourceState& state, DataSourceLayout layout) {
    state.layout = std::move(layout);
    state.chosenPrinter.reset();
}

}  // namespace

// An unknown name creates an empty source instead of failing, so reading from a source nobody
// loaded finds no rows and no columns.
DataSourceState& DataSource(const std::string& source) {
    return Sources()[source];
}

bool LoadDataSourceFile(const std::string& source, const std::string& fileName) {
    // The file is read into a local layout first, so a failed load neither changes the source nor
    // creates an entry for its name.
    DataSourceLayout layout;
    if (!ReadLayoutFile(fileName, layout)) return false;
    ReplaceLayout(DataSource(source), std::move(layout));
    return true;
}

bool LoadDataSourceBytes(const std::string& source, std::span<const std::uint8_t> bytes) {
    DataSourceLayout layout;
    if (!ParseLayout(bytes, layout)) return false;
    ReplaceLayout(DataSource(source), std::move(layout));
    return true;
}

bool SaveDataSourceFile(const std::string& source, const std::string& fileName) {
    return WriteLayoutFile(fileName, DataSource(source).layout);
}

bool InsertDataSourceRows(const std::string& source, int position, int count) {
    DataSourceLayout& layout = DataSource(source).layout;
    const int rows = int(layout.rows.size());
    // Position rows + 1 is allowed and appends. A source without columns refuses the insertion,
    // since a blank row takes its cells from the column count.
    if (count < 1 || position < 1 || position > rows + 1 || ColumnCount(layout) == 0) return false;
    LayoutRow blank;
    blank.height = kInsertedRowHeight;
    blank.cells.resize(ColumnCount(layout));
    if (rows > 0) {
        // For an append, min(position, rows) falls back to the last row: with 5 rows, position 6
        // copies the lines of row 5. Only the lines are taken, so text, font and placement keep
        // their defaults.
        const LayoutRow& below = layout.rows[std::min(position, rows) - 1];
        for (int c = 0; c < ColumnCount(layout); ++c) blank.cells[c].lines = below.cells[c].lines;
    }
    layout.rows.insert(layout.rows.begin() + (position - 1), count, blank);
    for (LayoutMerge& merge : layout.merges) {
        // A merge that starts at or below the position moves down whole; one that starts above and
        // reaches the position grows instead. With 2 rows inserted at 3, a merge over rows 2 to 4
        // becomes rows 2 to 6, and one starting at row 3 starts at row 5.
        if (merge.row >= position) {
            merge.row += count;
        } else if (merge.row + merge.rows - 1 >= position) {
            merge.rows += count;
        }
    }
    // Rows inserted among the repeated leading rows become repeated too. With repeatRows 2,
    // position 2 raises the count, while position 3 lies just after them and leaves it alone.
    if (position <= layout.repeatRows) layout.repeatRows += count;
    return true;
}

bool SetDataSourceCell(const std::string& source, int row, int column, const std::string& text) {
    DataSourceLayout& layout = DataSource(source).layout;
    if (!InTable(layout, row, column)) return false;
    layout.rows[row - 1].cells[column - 1].text = text;
    return true;
}

std::string GetDataSourceCell(const std::string& source, int row, int column) {
    const DataSourceLayout& layout = DataSource(source).layout;
    if (!InTable(layout, row, column)) return {};
    return layout.rows[row - 1].cells[column - 1].text;
}

int GetDataSourceRowCount(const std::string& source) {
    return int(DataSource(source).layout.rows.size());
}

bool MergeDataSourceCells(const std::string& source, int row, int column, int rows, int columns) {
    DataSourceLayout& layout = DataSource(source).layout;
    // Testing the first and last corner is enough, because everything between them lies inside the
    // table as well.
    if (rows < 1 || columns < 1 || !InTable(layout, row, column) ||
        !InTable(layout, row + rows - 1, column + columns - 1)) {
        return false;
    }
    const LayoutMerge merge{row, column, rows, columns};
    // Overlapping merges go first, so that no cell of the block belongs to two merges. A block of
    // 1 by 1 therefore only undoes the merge covering that cell, since nothing is added for it
    // below.
    std::erase_if(layout.merges, [&](const LayoutMerge& m) { return Overlaps(m, merge); });
    if (rows > 1 || columns > 1) layout.merges.push_back(merge);
    return true;
}

bool AlignDataSourceCells(const std::string& source, int row, int column, int rows, int columns,
                          int placement) {
    DataSourceLayout& layout = DataSource(source).layout;
    if (rows < 1 || columns < 1 || !InTable(layout, row, column)) return false;
    // Only the first cell must exist; the far end is cut to the table. With 10 rows, a block of 5
    // starting at row 8 ends at row 10.
    const int lastRow = std::min(row + rows - 1, int(layout.rows.size()));
    const int lastColumn = std::min(column + columns - 1, ColumnCount(layout));
    for (int r = row; r <= lastRow; ++r) {
        for (int c = column; c <= lastColumn; ++c)
            layout.rows[r - 1].cells[c - 1].placement = placement;
    }
    return true;
}

bool ApplyPrintSettings(const std::string& source, const PrintInf& settings) {
    DataSourceState& state = DataSource(source);
    state.layout.print = settings;
    // A printer confirmed earlier would otherwise carry the old settings into the next print.
    state.chosenPrinter.reset();
    return true;
}

DataSourceLayout GetDataSourceLayout(const std::string& source) {
    return DataSource(source).layout;
}

void ConfigurePrinter(QPrinter& printer, const PrintInf& s) {
    // Size and orientation come before the margins, because Qt checks margins against the page
    // they are set on. Margins are stored in tenths of a millimetre, so 120 becomes 12.0 mm.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(s.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(s.LeftMargin / 10.0, s.TopMargin / 10.0, s.RightMargin / 10.0,
                                     s.BottomMargin / 10.0),
                           QPageLayout::Millimeter);
    // Settings from ApplyPrintSettings do not pass through ParseLayout's check, so the count is
    // brought into range here; 0 copies becomes 1.
    printer.setCopyCount(std::clamp(s.Copies, 1, kMaxCopies));
    // A range from 2 with RangeEnd 0 becomes 2 to kLastPage, which WantedPages later cuts to the
    // real page count. A start below 1 prints all pages.
    if (s.PrintRange == 1 && s.RangeStart >= 1) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(s.RangeStart, s.RangeEnd > 0 ? s.RangeEnd : kLastPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
    if (s.PrintToFile && !s.PrintFileName.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(s.PrintFileName));
    }
}

bool ShowPrintSettingsDialog(const std::string& source) {
    DataSourceState& state = DataSource(source);
    // The printer is held by pointer so that the very object the user adjusted can be kept for
    // printing after the dialog closes.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ConfigurePrinter(*printer, state.layout.print);
    bool confirmed = false;
    {
        NestedLoopScope scope;
        confirmed = CurrentDialogResponder().ShowPrintDialog(*printer);
    }
    // Cancelling also drops a printer confirmed earlier, so the next print uses the stored
    // settings.
    state.chosenPrinter = confirmed ? std::move(printer) : nullptr;
    return confirmed;
}

void BindPrintTable(const std::string& table, const std::string& source) {
    Tables()[table].source = source;
}

void SetPrintTableVisible(const std::string& table, bool visible) {
    Tables()[table].visible = visible;
}

bool IsPrintTableVisible(const std::string& table) {
    // Looking up with find keeps a mere question from adding a table to the map.
    auto found = Tables().find(table);
    return found != Tables().end() && found->second.visible;
}

std::string PrintGrid(const std::string& table) {
    auto found = Tables().find(table);
    // A table can exist without a source, for example when only its visibility was set, so both
    // cases are tested.
    if (found == Tables().end() || found->second.source.empty()) return "表格未绑定数据源";
    DataSourceState& state = DataSource(found->second.source);
    // The confirmed printer is used as it stands: running ConfigurePrinter on it would overwrite
    // what the user chose. It stays in place for later prints too.
    if (state.chosenPrinter) return RenderLayout(state.layout, *state.chosenPrinter);
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, state.layout.print);
    return RenderLayout(state.layout, printer);
}
