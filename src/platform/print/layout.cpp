// The layout's JSON file form.

#include "platform/print/layout.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/files/files.h"

namespace {

// Turns a layout into indented JSON bytes and back, and connects both directions to files. Reading
// checks the format tag first, then columns, rows, merges and print settings in that order,
// because each later part is tested against the sizes found before it. The result is built in a
// local layout and handed to the caller only after the last check, so a refused input changes
// nothing. Both directions walk the print settings through one shared field list, which keeps
// their names the same.
constexpr const char* kFormat = "taxcalc-layout";

// The print fields, by name, for reading and writing alike.
template <class Visit>
void ForEachPrintField(PrintInf& p, Visit visit) {
    // These names are the keys in saved files. Renaming one makes existing files lose that
    // setting, since an unknown key is ignored and the field keeps its default; a new field must
    // be added here to be saved at all.
    visit("PaperKind", p.PaperKind);
    visit("Orientation", p.Orientation);
    visit("LeftMargin", p.LeftMargin);
    visit("TopMargin", p.TopMargin);
    visit("RightMargin", p.RightMargin);
    visit("BottomMargin", p.BottomMargin);
    visit("PageNumberPosition", p.PageNumberPosition);
    visit("Copies", p.Copies);
    visit("FirstPageNumber", p.FirstPageNumber);
    visit("PrintToFile", p.PrintToFile);
    visit("PrintFileName", p.PrintFileName);
    visit("FillLastPage", p.FillLastPage);
    visit("AddTableLines", p.AddTableLines);
    visit("OddEvenPages", p.OddEvenPages);
    visit("PrintRange", p.PrintRange);
    visit("RangeStart", p.RangeStart);
    visit("RangeEnd", p.RangeEnd);
    visit("RowsPerPage", p.RowsPerPage);
    visit("Zoom", p.Zoom);
}

// The overload is picked by the field's type. The separate bool version makes flags come out as
// true and false; through the int version they would be written as 1 and 0.
QJsonValue ToJson(int v) {
    return v;
}
QJsonValue ToJson(bool v) {
    return v;
}
QJsonValue ToJson(const std::string& v) {
    return QString::fromStdString(v);
}

// The current value is passed as the fallback, so a value of the wrong type leaves the field's
// default in place.
void FromJson(const QJsonValue& j, int& v) {
    v = j.toInt(v);
}
void FromJson(const QJsonValue& j, bool& v) {
    v = j.toBool(v);
}
// Unlike the number and flag versions, a value that is not a string gives an empty string here.
void FromJson(const QJsonValue& j, std::string& v) {
    v = j.toString().toStdString();
}

// Missing members keep the defaults the cell came with; only a value that is no object, or a font
// height of 0 or less, makes the cell invalid.
bool ReadLayoutCell(const QJsonValue& value, LayoutCell& cell) {
    if (!value.isObject()) return false;
    const QJsonObject o = value.toObject();
    if (o.contains("text")) cell.text = o["text"].toString().toStdString();
    // An absent font reads as an empty object, so every lookup below falls back to the cell's
    // current value.
    const QJsonObject font = o["font"].toObject();
    if (font.contains("face")) cell.font.face = font["face"].toString().toStdString();
    cell.font.height = font["height"].toInt(cell.font.height);
    cell.font.bold = font["bold"].toBool(cell.font.bold);
    const QJsonObject lines = o["lines"].toObject();
    cell.lines.left = lines["left"].toBool(false);
    cell.lines.top = lines["top"].toBool(false);
    cell.lines.right = lines["right"].toBool(false);
    cell.lines.bottom = lines["bottom"].toBool(false);
    cell.placement = o["placement"].toInt(cell.placement);
    return cell.font.height > 0;
}

}  // namespace

bool ParseLayout(std::span<const std::uint8_t> bytes, DataSourceLayout& layout) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject root = document.object();
    if (root["format"].toString() != QLatin1String(kFormat)) return false;

    // Everything is collected here and moved out at the very end, so an early return leaves the
    // caller's layout as it was.
    DataSourceLayout read;
    std::int64_t tableWidth = 0;
    for (const QJsonValue& width : root["columns"].toArray()) {
        if (!width.isDouble() || width.toInt() < 0) return false;
        read.columnWidths.push_back(width.toInt());
        // The printer adds the widths up as an int: a table wider than that is not a layout.
        tableWidth += width.toInt();
        if (tableWidth > std::numeric_limits<int>::max()) return false;
    }
    const int columns = int(read.columnWidths.size());
    // Without columns there is no table to check rows or merges against, so the input is refused;
    // a layout without rows is accepted.
    if (columns == 0) return false;
    for (const QJsonValue& rowValue : root["rows"].toArray()) {
        const QJsonObject rowObject = rowValue.toObject();
        LayoutRow row;
        // The fallback of -1 makes a row without a height fail the test below, while an explicit 0
        // passes.
        row.height = rowObject["height"].toInt(-1);
        const QJsonArray cells = rowObject["cells"].toArray();
        // Each row must have one cell per column, because editing and drawing index cells by
        // column number without checking again.
        if (row.height < 0 || cells.size() != columns) return false;
        for (const QJsonValue& cellValue : cells) {
            LayoutCell cell;
            if (!ReadLayoutCell(cellValue, cell)) return false;
            row.cells.push_back(cell);
        }
        read.rows.push_back(std::move(row));
    }
    const int rows = int(read.rows.size());
    for (const QJsonValue& mergeValue : root["merges"].toArray()) {
        const QJsonObject m = mergeValue.toObject();
        // A missing member reads as 0 and is then refused by the tests for less than 1. With 10
        // rows, a merge starting at row 9 may span at most 10 - 9 + 1 = 2 rows.
        LayoutMerge merge{m["row"].toInt(), m["column"].toInt(), m["rows"].toInt(),
                          m["columns"].toInt()};
        // Compared without adding, so that no size in the file can overflow the test.
        if (merge.row < 1 || merge.column < 1 || merge.rows < 1 || merge.columns < 1 ||
            merge.row > rows || merge.rows > rows - merge.row + 1 || merge.column > columns ||
            merge.columns > columns - merge.column + 1) {
            return false;
        }
        read.merges.push_back(merge);
    }
    // Page breaking and printing index the leading rows directly, so the count must not exceed the
    // rows: 5 in a file with 3 rows becomes 3.
    read.repeatRows = std::clamp(root["repeatRows"].toInt(0), 0, rows);
    const QJsonObject print = root["print"].toObject();
    ForEachPrintField(read.print, [&](const char* name, auto& field) {
        // Only keys present in the file are read, since a missing string would otherwise be
        // replaced by an empty one.
        if (print.contains(name)) FromJson(print[name], field);
    });
    // Every row could be a page of its own; their numbers must all be countable.
    if (!PageNumbersFit(read.print.FirstPageNumber, std::max(rows, 1))) return false;
    // Only the upper limit is refused here; a count below 1 is accepted and raised to 1 by
    // ConfigurePrinter.
    if (read.print.Copies > kMaxCopies) return false;
    layout = std::move(read);
    return true;
}

// Writes every member, defaults included, so the file does not depend on the defaults in force
// when it is read back.
std::vector<std::uint8_t> SerializeLayout(const DataSourceLayout& layout) {
    QJsonObject root;
    root["format"] = kFormat;
    root["version"] = 1;
    QJsonArray columns;
    for (int width : layout.columnWidths) columns.append(width);
    root["columns"] = columns;
    root["repeatRows"] = layout.repeatRows;
    QJsonArray rows;
    for (const LayoutRow& row : layout.rows) {
        QJsonArray cells;
        for (const LayoutCell& cell : row.cells) {
            cells.append(
                QJsonObject{{"text", QString::fromStdString(cell.text)},
                            {"font", QJsonObject{{"face", QString::fromStdString(cell.font.face)},
                                                 {"height", cell.font.height},
                                                 {"bold", cell.font.bold}}},
                            {"lines", QJsonObject{{"left", cell.lines.left},
                                                  {"top", cell.lines.top},
                                                  {"right", cell.lines.right},
                                                  {"bottom", cell.lines.bottom}}},
                            {"placement", cell.placement}});
        }
        rows.append(QJsonObject{{"height", row.height}, {"cells", cells}});
    }
    root["rows"] = rows;
    QJsonArray merges;
    for (const LayoutMerge& m : layout.merges) {
        merges.append(QJsonObject{
            {"row", m.row}, {"column", m.column}, {"rows", m.rows}, {"columns", m.columns}});
    }
    root["merges"] = merges;
    QJsonObject print;
    // The field list takes a changeable PrintInf, so it works on a copy of the constant layout's
    // settings.
    PrintInf settings = layout.print;
    ForEachPrintField(settings,
                      [&](const char* name, const auto& field) { print[name] = ToJson(field); });
    root["print"] = print;
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return {json.begin(), json.end()};
}

bool ReadLayoutFile(const std::string& fileName, DataSourceLayout& layout) {
    Bytes bytes;
    // A failed read stops before parsing, so the layout stays untouched in that case too.
    return ReadBytesFromFile(fileName, bytes) && ParseLayout(bytes, layout);
}

bool WriteLayoutFile(const std::string& fileName, const DataSourceLayout& layout) {
    return WriteBytesToFile(fileName, SerializeLayout(layout));
}
