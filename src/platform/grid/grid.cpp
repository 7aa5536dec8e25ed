/*
 * Gives the handlers free functions that take a Control instead of the widget. The cell, block,
 * cursor and clipboard calls look up the AdvancedGrid behind the handle with ControlAs on every
 * call and forward to one of its methods, so no grid state or pointer is kept here. Bounds checks
 * and clipping are left to the widget. RegisterGridControlClass is the link the other way: it
 * tells the control factory how to build such a grid.
 */
#include "platform/grid/grid.h"

#include "platform/grid/advanced_grid.h"
#include "platform/runtime/control_factory.h"
#include "platform/runtime/widget_lookup.h"

std::string ReadCell(const Control& grid, int row, int column) {
    return ControlAs<AdvancedGrid>(grid)->readCell(row, column);
}

// The kind is ignored: whatever its number, the cell receives the text that ToText makes of the
// value.
void WriteCell(const Control& grid, int row, int column, int /*kind*/, const Value& value) {
    ControlAs<AdvancedGrid>(grid)->writeCell(row, column, ToText(value));
}

// Target of the header's WriteCell template for std::string; the view goes straight to assignCell,
// so no Value is built on the way.
void grid_detail::WriteCellText(const Control& grid, int row, int column, std::string_view text) {
    ControlAs<AdvancedGrid>(grid)->assignCell(row, column, text);
}

void SetColumnWidth(const Control& grid, int column, int pixels) {
    ControlAs<AdvancedGrid>(grid)->setShownColumnWidth(column, pixels);
}

void SetRowHeight(const Control& grid, int row, int pixels) {
    ControlAs<AdvancedGrid>(grid)->setShownRowHeight(row, pixels);
}

void AlignCells(const Control& grid, int row1, int column1, int row2, int column2, int alignment) {
    ControlAs<AdvancedGrid>(grid)->alignCells(row1, column1, row2, column2, alignment);
}

void MergeCells(const Control& grid, int row1, int column1, int row2, int column2) {
    ControlAs<AdvancedGrid>(grid)->mergeCells(row1, column1, row2, column2);
}

void SetCellWrap(const Control& grid, int row1, int column1, int row2, int column2, bool wrap) {
    ControlAs<AdvancedGrid>(grid)->setCellWrap(row1, column1, row2, column2, wrap);
}

void SetCursorCell(const Control& grid, int row, int column) {
    ControlAs<AdvancedGrid>(grid)->setCursorCell(row, column);
}

int GetCursorRow(const Control& grid) {
    return ControlAs<AdvancedGrid>(grid)->cursorRow();
}

int GetCursorColumn(const Control& grid) {
    return ControlAs<AdvancedGrid>(grid)->cursorColumn();
}

int GetRowCount(const Control& grid) {
    return ControlAs<AdvancedGrid>(grid)->rows();
}

void CopySelection(const Control& grid) {
    ControlAs<AdvancedGrid>(grid)->copySelection();
}

void PasteCells(const Control& grid) {
    ControlAs<AdvancedGrid>(grid)->pasteCells();
}

void SelectAllCells(const Control& grid) {
    ControlAs<AdvancedGrid>(grid)->selectAllCells();
}

void RegisterGridControlClass() {
    // The name given here is the one a template must use, so changing it breaks templates that
    // name the class.
    RegisterControlClass("AdvancedGrid", [](QWidget* parent) { return new AdvancedGrid(parent); });
}
