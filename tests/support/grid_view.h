#pragma once
// The advanced grid as the user sees it: where a cell shows on the grid widget, fixed cells
// included, and where the texts drawn in an area lie.

#include <QHeaderView>
#include <QImage>
#include <QRect>

#include "platform/grid/advanced_grid.h"

// The rectangle of a cell in the grid widget's coordinates: the fixed row and column show in the
// grid's headers, the other cells in its body.
inline QRect CellOnScreen(const AdvancedGrid& grid, int row, int column) {
    const QHeaderView* top = grid.horizontalHeader();
    const QHeaderView* side = grid.verticalHeader();
    const QPoint body = grid.viewport()->geometry().topLeft();
    const int x =
        column == 0 ? side->geometry().left() : body.x() + top->sectionViewportPosition(column);
    const int width = column == 0 ? side->width() : top->sectionSize(column);
    const int y = row == 0 ? top->geometry().top() : body.y() + side->sectionViewportPosition(row);
    const int height = row == 0 ? top->height() : side->sectionSize(row);
    return QRect(x, y, width, height);
}

// Bounding box of the pixels inside area that differ from its top-left pixel, the cell's ground:
// the ink of the texts drawn there.
inline QRect InkIn(const QImage& image, const QRect& area) {
    const QRgb ground = image.pixel(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != ground) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}
