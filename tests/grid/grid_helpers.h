#pragma once
// Small helpers for driving an AdvancedGrid in tests.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/advanced_grid.h"
#include "support/grid_view.h"
#include "support/keys.h"

// A grid of rows x columns with one fixed row and column, 24-pixel rows, 80-pixel columns.
inline std::unique_ptr<AdvancedGrid> MakeGrid(int rows, int columns) {
    auto grid = std::make_unique<AdvancedGrid>();
    grid->setRows(rows);
    grid->setColumns(columns);
    grid->setFixedRows(1);
    grid->setFixedColumns(1);
    grid->setDefaultRowHeight(24);
    grid->setDefaultColumnWidth(80);
    grid->setLineColor(QColor(0, 0, 128));
    grid->setTextColor(QColor(0, 0, 128));
    grid->setBackgroundColor(Qt::white);
    return grid;
}

// Shows the grid, active and focused, so that keys reach it as they reach a user's window.
inline void ShowFocused(AdvancedGrid& grid, int width = 500, int height = 300) {
    grid.resize(width, height);
    grid.show();
    grid.activateWindow();
    (void)QTest::qWaitForWindowActive(&grid);
    grid.setFocus();
    QApplication::processEvents();
}

// Every cell's text, row by row.
inline std::vector<std::vector<std::string>> Cells(const AdvancedGrid& grid) {
    std::vector<std::vector<std::string>> all(grid.rows());
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) all[r].push_back(grid.readCell(r, c));
    }
    return all;
}
