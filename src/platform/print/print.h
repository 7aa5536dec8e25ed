#pragma once
// The data sources and print tables of the runtime, as the handlers use them. A data source is
// named ("数据源1") and holds one DataSourceLayout; a print table ("表格1") is bound to a data
// source and prints it. Rows and columns are 1-based.

#include <cstdint>
#include <span>
#include <string>

#include "platform/print/layout.h"

// Replaces everything the data source holds by the file's layout; false (and the data source
// left as it was) when the file is missing or not a layout.
bool LoadDataSourceFile(const std::string& source, const std::string& fileName);
// The same from built-in bytes.
bool LoadDataSourceBytes(const std::string& source, std::span<const std::uint8_t> bytes);
bool SaveDataSourceFile(const std::string& source, const std::string& fileName);

// Inserts count blank rows before the 1-based position (one past the last row appends). The new
// rows are kInsertedRowHeight high, their cells empty, top left, in the default font, and take
// the edge lines of the row they are inserted before (of the last row when appended).
bool InsertDataSourceRows(const std::string& source, int position, int count);
// A cell outside the table is not written.
bool SetDataSourceCell(const std::string& source, int row, int column, const std::string& text);
std::string GetDataSourceCell(const std::string& source, int row, int column);
int GetDataSourceRowCount(const std::string& source);
// The block shows as one cell with its first cell's text; merges it overlaps are replaced.
bool MergeDataSourceCells(const std::string& source, int row, int column, int rows, int columns);
// Sets the placement code of every cell of the block, cut at the last row and column.
bool AlignDataSourceCells(const std::string& source, int row, int column, int rows, int columns,
                          int placement);
bool ApplyPrintSettings(const std::string& source, const PrintInf& settings);
// A copy of what the data source holds now.
DataSourceLayout GetDataSourceLayout(const std::string& source);

// The print-settings dialog, filled from the data source's settings; what the user chooses
// there is used by the next print of a table bound to it. True only when the user confirms.
bool ShowPrintSettingsDialog(const std::string& source);

void BindPrintTable(const std::string& table, const std::string& source);
void SetPrintTableVisible(const std::string& table, bool visible);
bool IsPrintTableVisible(const std::string& table);

// Prints the data source bound to the table, with a progress dialog; the error text, empty on
// success.
std::string PrintGrid(const std::string& table);
