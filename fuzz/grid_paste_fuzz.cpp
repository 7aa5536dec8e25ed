// The grid's clipboard commands on ONE grid kept across inputs, so that each input starts from
// the shape, cursor, selection and merges the inputs before it left. The first byte gives the
// number of commands (0-7), each two bytes (command, argument); the rest is pasted.

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/grid/advanced_grid.h"

namespace {

AdvancedGrid* g_grid = nullptr;

// A row or column from -1 to 6: one outside on either side of the largest grid.
int Place(unsigned bits) {
    return static_cast<int>(bits % 8) - 1;
}

void Select(int row1, int column1, int row2, int column2) {
    QAbstractItemModel* model = g_grid->model();
    const QModelIndex a = model->index(row1, column1);
    const QModelIndex b = model->index(row2, column2);
    if (!a.isValid() || !b.isValid()) return;  // a user can select only cells that exist
    g_grid->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void Run(std::uint8_t command, std::uint8_t argument) {
    const int low = Place(argument & 0x0F);
    const int high = Place(argument >> 4);
    switch (command % 13) {
        case 0:
            g_grid->setRows(argument % 7);
            break;
        case 1:
            g_grid->setColumns(argument % 7);
            break;
        case 2:
            g_grid->setFixedRows(argument % 2);
            break;
        case 3:
            g_grid->setFixedColumns(argument % 2);
            break;
        case 4:
            g_grid->setCursorCell(high, low);
            break;
        case 5:
            Select(high, low, high + 1, low + 1);
            break;
        case 6:
            g_grid->mergeCells(high, low, high + 1, low + 1);
            break;
        case 7:
            g_grid->selectionModel()->clearSelection();
            break;
        case 8:
            g_grid->selectAllCells();
            break;
        case 9:
            g_grid->copySelection();
            break;
        case 10:
            g_grid->cutSelection();
            break;
        case 11:
            g_grid->writeCell(high, low, "x");
            break;
        case 12:
            g_grid->setShownRowHeight(high, argument & 1 ? 0 : 20);
            g_grid->setShownColumnWidth(low, argument & 2 ? 0 : 60);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_grid_paste";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    // Destroyed at exit before the application, as it was made after it.
    static AdvancedGrid grid;
    g_grid = &grid;
    g_grid->setRows(4);
    g_grid->setColumns(4);
    g_grid->setFixedRows(1);
    g_grid->setFixedColumns(1);
    g_grid->resize(320, 200);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    const int commands = size > 0 ? data[at++] % 8 : 0;
    for (int i = 0; i < commands && at + 1 < size; ++i, at += 2) Run(data[at], data[at + 1]);

    const std::string text(reinterpret_cast<const char*>(data) + at, size - at);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    g_grid->pasteCells();
    g_grid->copySelection();
    g_grid->cutSelection();
    for (int r = -1; r <= g_grid->rows(); ++r) {
        for (int c = -1; c <= g_grid->columns(); ++c) {
            const bool inside = r >= 0 && r < g_grid->rows() && c >= 0 && c < g_grid->columns();
            Check(inside || g_grid->readCell(r, c).empty());
        }
    }
    // The model reports its changes from the event loop; then the cells are drawn.
    QCoreApplication::processEvents();
    (void)g_grid->grab();
    return 0;
}
