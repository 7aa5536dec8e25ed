// The editor as a tool window of the calculator, and its table radios as assistive technology
// works them: the toggle action moves the check, shows that table, and the save writes there.

#include <QAccessible>

#include "editor_fixture.h"
#include "platform/runtime/properties.h"
#include "rates/rates.h"
#include "support/widgets.h"

TEST_F(EditorTest, EditorIsAToolWindowInFrontOfTheCalculator) {
    OpenEditor();
    QWidget* editor = Widget("RateTableWindow");
    // windowType() returns only the type bits of the flags, so this holds whatever hints are set;
    // the close, minimize and maximize hints are checked apart below.
    EXPECT_EQ(editor->windowType(), Qt::Tool);
    EXPECT_EQ(editor->parentWidget(), Widget("CalculatorWindow"));
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(editor->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorTest, ToggleActionOnATableRadioShowsAndSavesThatTable) {
    // Read before the editor opens, so that the comparison at the end covers everything the editor
    // did.
    const RateFields before = StoredFields();
    OpenEditor();
    QAccessibleInterface* radio =
        QAccessible::queryAccessibleInterface(Widget("RateTableWindow", "单选框劳务后"));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->role(), QAccessible::RadioButton);
    EXPECT_EQ(radio->text(QAccessible::Name), "劳务收入税率表(不含税)");
    ASSERT_NE(radio->actionInterface(), nullptr);
    radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

    // Index 2 is the toggled radio. The other three must read unchecked, so a toggle that only
    // added a second check would fail here.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(IsChecked({"RateTableWindow", kTableRadios[t]}), t == 2) << kTableRadios[t];
    }
    for (const auto& [cell, text] : ExpectedCells(before, LabourAfterTaxTable)) {
        EXPECT_EQ(Grid()->readCell(cell.first, cell.second), text)
            << "cell " << cell.first << "," << cell.second;
    }

    // Row 6 is record 2, as the bracket rows start at row 5, and column 5 is the rate. The
    // snapshot counts from 0 while RateField counts from 1, hence after[1] and the - 1.
    Grid()->writeCell(6, 5, "33");
    ClickKey("超级按钮税率保存");
    const RateFields after = StoredFields();
    EXPECT_EQ(ToDouble(after[1][RateField(LabourAfterTaxTable, RatePercent) - 1]), 33);
    // The first six fields belong to the wage table, shown when the editor opened; a save that
    // ignored the toggle would have put 33 there.
    for (int r = 0; r < 9; ++r) {
        for (int f = 0; f < 6; ++f) EXPECT_EQ(after[r][f], before[r][f]) << "wages field " << f + 1;
    }
}
