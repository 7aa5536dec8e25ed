/*
 * Drives the rate editor through simulated mouse clicks and reads the results back from the
 * database. OpenEditor comes first, since the grid, radio and key helpers look up their widgets in
 * the open editor window by name. StoredFields loads the nine records, and ExpectedCells turns
 * them into the cell texts the grid should show for one table.
 */
#include "editor_fixture.h"

#include <QApplication>
#include <QTest>

#include "platform/runtime/runtime.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/widgets.h"

void EditorTest::OpenEditor() {
    QTest::mouseClick(Widget("CalculatorWindow", "按钮税率表"), Qt::LeftButton);
    ASSERT_TRUE(IsWindowLoaded("RateTableWindow"));
    ASSERT_TRUE(WaitUntil([] { return Widget("RateTableWindow")->isActiveWindow(); }));
}

AdvancedGrid* EditorTest::Grid() {
    return Widget<AdvancedGrid>("RateTableWindow", "高级表格税率表");
}

void EditorTest::ClickRadio(const char* radio) {
    QTest::mouseClick(Widget("RateTableWindow", radio), Qt::LeftButton);
}

void EditorTest::ClickKey(const char* key) {
    QTest::mouseClick(Widget("RateTableWindow", key), Qt::LeftButton);
    QCoreApplication::processEvents();
}

void EditorTest::CloseEditorByBox() {
    Widget("RateTableWindow")->close();
    // An object passed to deleteLater is not necessarily destroyed by ordinary event processing;
    // sending the deferred deletions here carries out the pending ones before the method returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

RateFields EditorTest::StoredFields() {
    RateFields fields;
    EXPECT_TRUE(SelectDatabase(kRateDatabaseAlias));
    MoveFirst();
    for (int r = 0; r < 9; ++r) {
        // Field numbers start at 1 and array indexes at 0, so fields[r][f] holds field f + 1 of
        // record r + 1.
        for (int f = 0; f < 24; ++f) fields[r][f] = ReadField(f + 1);
        SkipRecords();
    }
    return fields;
}

std::vector<std::pair<std::pair<int, int>, std::string>> EditorTest::ExpectedCells(
    const RateFields& stored, int offset) {
    // Record and n count from 1. With offset 6, text(2, 3) reads stored[1][8], which is field 9 of
    // the second record.
    const auto text = [&](int record, int n) { return ToText(stored[record - 1][offset + n - 1]); };
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;
    // Field 6 of records 1 to 6 lies across row 1, in columns 3 to 8; field 1 of records 2 to 7
    // does the same in row 2. Field 1 of the first record stands apart, in cell (5, 1).
    for (int r = 1; r <= 6; ++r) cells.push_back({{1, r + 2}, text(r, 6)});
    for (int r = 2; r <= 7; ++r) cells.push_back({{2, r + 1}, text(r, 1)});
    cells.push_back({{5, 1}, text(1, 1)});
    // Record r fills row r + 4, so the nine brackets take rows 5 to 13. Column 3 is left out, as
    // no stored field goes there.
    for (int r = 1; r <= 9; ++r) {
        cells.push_back({{r + 4, 2}, text(r, 2)});
        cells.push_back({{r + 4, 4}, text(r, 3)});
        cells.push_back({{r + 4, 5}, text(r, 4)});
        cells.push_back({{r + 4, 7}, text(r, 5)});
    }
    return cells;
}
