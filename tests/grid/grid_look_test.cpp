// How the grid reads to assistive technology and to the eye: its headers named as they show, the
// selection in the platform's highlight, and texts kept clear of the cell lines.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QStyle>

#include "grid_helpers.h"

namespace {

// The name of the header cell that assistive technology gives a body cell.
QString HeaderName(AdvancedGrid& grid, int row, int column, bool columnHeader) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    if (!table || !table->tableInterface()) return QStringLiteral("(no table)");
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
    if (!cell || !cell->tableCellInterface()) return QStringLiteral("(no cell)");
    const QList<QAccessibleInterface*> headers =
        columnHeader ? cell->tableCellInterface()->columnHeaderCells()
                     : cell->tableCellInterface()->rowHeaderCells();
    if (headers.isEmpty()) return QStringLiteral("(no header)");
    const QString name = headers.first()->text(QAccessible::Name);
    // Qt makes these header cells for the caller without keeping them.
    for (QAccessibleInterface* header : headers) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
    }
    return name;
}

}  // namespace

TEST(GridLook, HeaderNamesAreTheTextsTheHeadersShow) {
    auto grid = MakeGrid(4, 4);
    grid->writeCell(0, 1, "姓  名");
    grid->writeCell(0, 2, "用于报\r\n税金额");
    grid->writeCell(0, 3, "7");
    for (int r = 1; r < 4; ++r) grid->writeCell(r, 0, std::to_string(r));
    ShowFocused(*grid);
    EXPECT_EQ(HeaderName(*grid, 1, 1, true), "姓  名");
    EXPECT_EQ(HeaderName(*grid, 2, 2, true), "用于报\n税金额");
    EXPECT_EQ(HeaderName(*grid, 3, 3, true), "7");
    EXPECT_EQ(HeaderName(*grid, 2, 1, false), "2");
    // A header follows a later write of its cell.
    grid->writeCell(0, 3, "银行卡号");
    QApplication::processEvents();
    EXPECT_EQ(HeaderName(*grid, 1, 3, true), "银行卡号");
}

TEST(GridLook, SelectionTakesThePlatformHighlightAndTextsKeepClearOfTheLines) {
    auto grid = MakeGrid(4, 4);
    // A window scheme with a highlight of its own, as the program's visual style sets one.
    QPalette scheme = grid->palette();
    scheme.setColor(QPalette::Highlight, QColor(147, 160, 112));
    scheme.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(scheme);
    grid->writeCell(1, 1, "8000");
    grid->alignCells(1, 1, 1, 1, 3);
    grid->writeCell(1, 2, "Li");
    grid->writeCell(2, 1, "1");
    ShowFocused(*grid);
    grid->setCursorCell(3, 3);
    grid->selectionModel()->select(grid->model()->index(2, 1), QItemSelectionModel::Select);
    QApplication::processEvents();
    const QImage image = grid->grab().toImage();

    const QPalette platform = grid->style()->standardPalette();
    const QRect selected = CellOnScreen(*grid, 2, 1);
    EXPECT_EQ(QColor(image.pixel(selected.right() - 3, selected.top() + 2)),
              platform.color(QPalette::Active, QPalette::Highlight));
    bool textSeen = false;
    for (int y = selected.top(); y < selected.bottom(); ++y) {
        for (int x = selected.left(); x < selected.right(); ++x) {
            textSeen = textSeen || QColor(image.pixel(x, y)) ==
                                       platform.color(QPalette::Active, QPalette::HighlightedText);
        }
    }
    EXPECT_TRUE(textSeen);

    // At least three blank pixels between a text and the line beside it.
    const QRect right = CellOnScreen(*grid, 1, 1);
    const QRect rightInk = InkIn(image, right.adjusted(0, 0, -1, -1));
    ASSERT_FALSE(rightInk.isNull());
    EXPECT_LE(rightInk.right(), right.right() - 4);
    const QRect left = CellOnScreen(*grid, 1, 2);
    const QRect leftInk = InkIn(image, left.adjusted(0, 0, -1, -1));
    ASSERT_FALSE(leftInk.isNull());
    EXPECT_GE(leftInk.left(), left.left() + 3);  // the line on the left is the cell before's
}
