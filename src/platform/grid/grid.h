#pragma once
// The advanced grid as the handlers use it. Rows and columns are 0-based, the fixed row 0 and
// column 0 included. A control that is not an advanced grid is a fatal error.

#include <concepts>
#include <string>
#include <string_view>

#include "platform/runtime/control.h"
#include "platform/text/text.h"

// The text of a cell inside the grid; the empty text for an empty cell or one outside.
std::string ReadCell(const Control& grid, int row, int column);
// Stores the value as ToText writes it (a number as "%.13g" or its digits, a text unchanged);
// kind 1 is a text cell, the only kind the grids hold. A cell outside the grid is not written.
// Raises no grid event.
void WriteCell(const Control& grid, int row, int column, int kind, const Value& value);
// The same for a std::string, copied once into the cell instead of into a Value first. A literal
// or a number still becomes a Value.
namespace grid_detail {
void WriteCellText(const Control& grid, int row, int column, std::string_view text);
}  // namespace grid_detail
template <std::same_as<std::string> Text>
void WriteCell(const Control& grid, int row, int column, int /*kind*/, const Text& text) {
    grid_detail::WriteCellText(grid, row, column, text);
}
// 0 hides the column or row.
void SetColumnWidth(const Control& grid, int column, int pixels);
void SetRowHeight(const Control& grid, int row, int pixels);
// 2 centred, 3 right, any other value left; vertically centred; the block is clipped to the grid.
void AlignCells(const Control& grid, int row1, int column1, int row2, int column2, int alignment);
// The block shows as one cell with its first cell's text; each cell keeps its own text.
void MergeCells(const Control& grid, int row1, int column1, int row2, int column2);
void SetCellWrap(const Control& grid, int row1, int column1, int row2, int column2, bool wrap);
// Clears the selection and makes the cell the cursor cell.
void SetCursorCell(const Control& grid, int row, int column);
int GetCursorRow(const Control& grid);
int GetCursorColumn(const Control& grid);
int GetRowCount(const Control& grid);
// The selected block to the clipboard: a row's cells joined by tabs, the rows by CR LF.
void CopySelection(const Control& grid);
// The clipboard text from the cursor cell on, one row per line; split at tabs when the text
// holds one, otherwise at commas. What lies beyond the last row or column is dropped.
void PasteCells(const Control& grid);
// Selects every non-fixed cell.
void SelectAllCells(const Control& grid);

// Makes "AdvancedGrid" a control class that window templates can use.
void RegisterGridControlClass();
