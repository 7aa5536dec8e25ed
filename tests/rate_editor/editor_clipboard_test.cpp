// The editor grid's own clipboard keys: a copied block pastes back as it was, and a pasted
// spreadsheet row keeps its thousands separators inside their cells.

#include <QClipboard>
#include <QGuiApplication>

#include "editor_fixture.h"
#include "rates/rates.h"
#include "support/widgets.h"

TEST_F(EditorTest, CopiedBracketsPasteIntoAnotherTableAndSave) {
    OpenEditor();
    AdvancedGrid* grid = Grid();
    std::vector<std::vector<std::string>> wages;
    for (int r = 5; r <= 13; ++r) {
        wages.push_back({});
        for (int c = 2; c <= 7; ++c) wages.back().push_back(grid->readCell(r, c));
    }
    grid->setFocus();
    grid->setCursorCell(5, 2);
    KeyToFocus(Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < 7; ++i) KeyToFocus(Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < 4; ++i) KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);  // to column 7
    KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.count("\r\n"), 8);
    EXPECT_EQ(copied.count('\t'), 9 * 5);

    ClickRadio("单选框劳务后");
    grid->setFocus();
    grid->setCursorCell(5, 2);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    for (int r = 5; r <= 13; ++r) {
        for (int c = 2; c <= 7; ++c) {
            EXPECT_EQ(grid->readCell(r, c), wages[r - 5][c - 2]) << r << "," << c;
        }
    }
    ClickKey("超级按钮税率保存");
    const RateFields stored = StoredFields();
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(ToText(stored[r][RateField(LabourAfterTaxTable, RatePercent) - 1]),
                  ToText(stored[r][RateField(WageTable, RatePercent) - 1]));
        EXPECT_EQ(ToText(stored[r][RateField(LabourAfterTaxTable, UpperBound) - 1]),
                  ToText(stored[r][RateField(WageTable, UpperBound) - 1]));
    }
}

TEST_F(EditorTest, PastedSpreadsheetRowKeepsItsThousandsInOneCell) {
    OpenEditor();
    AdvancedGrid* grid = Grid();
    grid->setFocus();
    // A row copied from a spreadsheet: lower bound, the cover column, upper bound, rate.
    QGuiApplication::clipboard()->setText("3,000\t--\t12,000\t10\r\n");
    grid->setCursorCell(6, 2);
    KeyToFocus(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid->readCell(6, 2), "3,000");
    EXPECT_EQ(grid->readCell(6, 4), "12,000");
    EXPECT_EQ(grid->readCell(6, 5), "10");
    EXPECT_EQ(grid->readCell(7, 2), "12000");  // the trailing line break adds no row

    // Text without a tab splits at its commas.
    QGuiApplication::clipboard()->setText("25,000");
    grid->setCursorCell(8, 4);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->readCell(8, 4), "25");
    EXPECT_EQ(grid->readCell(8, 5), "000");
}
