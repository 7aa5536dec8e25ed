#include "platform/grid/grid.h"

#include <QPointer>

#include "platform/grid/advanced_grid.h"
#include "platform/runtime/control_factory.h"
#include "platform/runtime/widget_lookup.h"

namespace {

// The grid a control names. The batch computation reads tens of thousands of cells of one grid,
// so the last grid found is kept while its window is shown; a window that has closed (or is not
// shown yet) is always looked up afresh, with the runtime's checks.
AdvancedGrid* GridOf(const Control& control) {
    static QPointer<AdvancedGrid> last;
    static Control lastControl;
    if (last && last->window()->isVisible() && control.name == lastControl.name &&
        control.window == lastControl.window) {
        return last;
    }
    AdvancedGrid* grid = ControlAs<AdvancedGrid>(control);
    last = grid;
    lastControl = control;
    return grid;
}

}  // namespace

std::string ReadCell(const Control& grid, int row, int column) {
    return GridOf(grid)->ReadCell(row, column);
}

void WriteCell(const Control& grid, int row, int column, int /*kind*/, const Value& value) {
    GridOf(grid)->WriteCell(row, column, ToText(value));
}

void SetColumnWidth(const Control& grid, int column, int pixels) {
    GridOf(grid)->SetColumnWidth(column, pixels);
}

void SetRowHeight(const Control& grid, int row, int pixels) {
    GridOf(grid)->SetRowHeight(row, pixels);
}

void AlignCells(const Control& grid, int row1, int column1, int row2, int column2, int alignment) {
    GridOf(grid)->AlignCells(row1, column1, row2, column2, alignment);
}

void MergeCells(const Control& grid, int row1, int column1, int row2, int column2) {
    GridOf(grid)->MergeCells(row1, column1, row2, column2);
}

void SetCellWrap(const Control& grid, int row1, int column1, int row2, int column2, bool wrap) {
    GridOf(grid)->SetCellWrap(row1, column1, row2, column2, wrap);
}

void SetCursorCell(const Control& grid, int row, int column) {
    GridOf(grid)->SetCursorCell(row, column);
}

int GetCursorRow(const Control& grid) {
    return GridOf(grid)->GetCursorRow();
}

int GetCursorColumn(const Control& grid) {
    return GridOf(grid)->GetCursorColumn();
}

int GetRowCount(const Control& grid) {
    return GridOf(grid)->RowCount();
}

void CopySelection(const Control& grid) {
    GridOf(grid)->CopySelection();
}

void PasteCells(const Control& grid) {
    GridOf(grid)->PasteCells();
}

void SelectAllCells(const Control& grid) {
    GridOf(grid)->SelectAllCells();
}

void RegisterGridControlClass() {
    RegisterControlClass("AdvancedGrid", [](QWidget* parent) { return new AdvancedGrid(parent); });
}
