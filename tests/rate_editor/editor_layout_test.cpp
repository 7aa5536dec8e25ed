// The editor window as it opens: its controls, the grid layout and the cover over column 3.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/controls/buttons.h"
#include "platform/grid/grid.h"
#include "platform/runtime/properties.h"
#include "support/widgets.h"

namespace {

// A body cell's rectangle in the editor window's coordinates.
QRect CellInWindow(AdvancedGrid* grid, int row, int column) {
    // visualRect answers in viewport coordinates; mapping the corner makes the result comparable
    // with the geometry of the controls laid over the grid.
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    return QRect(grid->viewport()->mapTo(Widget("RateTableWindow"), r.topLeft()), r.size());
}

QImage WindowImage() {
    return Widget("RateTableWindow")->grab().toImage();
}

// The editor window's controls: each name, its kind and the caption it shows.
enum class Kind { Label, KeyButton, Radio, Grid, ShapeBox };
// What the window must hold under each name: the kind of widget and its text. A null caption
// stands for a control without text, which is compared as an empty string.
struct EditorControl {
    std::string name;
    Kind kind;
    const char* caption;  // nullptr: shows no caption
};
std::vector<EditorControl> EditorControls() {
    std::vector<EditorControl> controls = {
        {"标签1", Kind::Label, "修改税率表"},
        {"标签2", Kind::Label, "请根据当地的税率调整此表"},
        {"超级按钮税率保存", Kind::KeyButton, "保存"},
        {"超级按钮1", Kind::KeyButton, "恢复默认"},
        {"标签12", Kind::Label, "个税类型："},
        {"单选框个税", Kind::Radio, "个人所得税税率表"},
        {"单选框劳务前", Kind::Radio, "劳务收入税率表(含税)"},
        {"单选框劳务后", Kind::Radio, "劳务收入税率表(不含税)"},
        {"单选框稿酬税表", Kind::Radio, "稿酬收入税率表"},
        {"高级表格税率表", Kind::Grid, nullptr},
        {"外形框1", Kind::ShapeBox, nullptr},
        {"外形框7", Kind::ShapeBox, nullptr},
    };
    // Adds the controls with numbered names: shape boxes 2 to 6, which form the cover, and labels
    // 3 to 11, one dash for each of the nine bracket rows.
    for (int i = 2; i <= 6; ++i) {
        controls.push_back({"外形框" + std::to_string(i), Kind::ShapeBox, nullptr});
    }
    for (int i = 3; i <= 11; ++i)
        controls.push_back({"标签" + std::to_string(i), Kind::Label, "--"});
    return controls;
}

// The caption the widget shows, when it is of the kind.
std::optional<std::string> ShownCaption(QWidget* widget, Kind kind) {
    // Checks type and text in one result. A widget of the wrong type gives nullopt, which never
    // equals a string, while the right type without a caption gives an empty string; a wrong
    // widget therefore cannot pass as a captionless one.
    switch (kind) {
        case Kind::Label:
            if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
            return std::nullopt;
        case Kind::KeyButton:
            if (auto* key = qobject_cast<KeyButton*>(widget)) return key->text().toStdString();
            return std::nullopt;
        case Kind::Radio:
            if (auto* radio = qobject_cast<QRadioButton*>(widget))
                return radio->text().toStdString();
            return std::nullopt;
        case Kind::Grid:
            if (qobject_cast<AdvancedGrid*>(widget)) return "";
            return std::nullopt;
        case Kind::ShapeBox:
            // QLabel derives from QFrame, so labels must be ruled out explicitly, or one of them
            // would pass as a shape box.
            if (qobject_cast<QFrame*>(widget) && !qobject_cast<QLabel*>(widget)) return "";
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

TEST_F(EditorTest, WindowShowsItsControlsWithTheirCaptions) {
    OpenEditor();
    QWidget* window = Widget("RateTableWindow");
    EXPECT_EQ(window->size(), QSize(529, 529));
    EXPECT_EQ(window->parentWidget(), Widget("CalculatorWindow"));
    for (const EditorControl& control : EditorControls()) {
        QWidget* widget = FindControlWidget({"RateTableWindow", control.name});
        // Stops here if the control is missing, as the next line calls a method on it.
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_TRUE(widget->isVisible()) << control.name;
        EXPECT_EQ(ShownCaption(widget, control.kind), control.caption ? control.caption : "")
            << control.name;
    }
    for (const char* radio : kTableRadios) {
        // Wrapping one side in std::string compares the characters; two const char pointers would
        // compare addresses. Only the first table's radio is checked on opening.
        EXPECT_EQ(IsChecked({"RateTableWindow", radio}), radio == std::string("单选框个税"));
    }
    EXPECT_EQ(Grid()->geometry(), QRect(19, 163, 485, 321));
}

TEST_F(EditorTest, GridIsLaidOutWithNumbersMergesHiddenPartsAndAlignments) {
    OpenEditor();
    AdvancedGrid* grid = Grid();
    ASSERT_EQ(grid->rows(), 14);
    ASSERT_EQ(grid->columns(), 9);

    // Width 0 means hidden, here columns 6 and 8.
    const int widths[] = {40, 80, 80, 22, 100, 80, 0, 80, 0};
    std::vector<std::string> shownColumnNumbers;
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(grid->shownColumnWidth(c), widths[c]) << c;
        // Collects the header numbers of visible columns only and skips the row-number column 0.
        // As column 6 is hidden, the visible numbers jump from 5 to 7.
        if (c > 0 && grid->shownColumnWidth(c) > 0)
            shownColumnNumbers.push_back(grid->readCell(0, c));
    }
    EXPECT_EQ(shownColumnNumbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "7"}));
    std::vector<std::string> shownRowNumbers;
    for (int r = 0; r < 14; ++r) {
        // Rows 1 and 2 are hidden, so the first visible row after the header bears the number 3.
        // Both rows still hold values: the fixture's ExpectedCells places stored fields in them.
        EXPECT_EQ(grid->shownRowHeight(r), r == 1 || r == 2 ? 0 : 26) << r;
        if (r > 0 && grid->shownRowHeight(r) > 0) shownRowNumbers.push_back(grid->readCell(r, 0));
    }
    EXPECT_EQ(shownRowNumbers, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10",
                                                         "11", "12", "13"}));

    // Spans also count hidden columns: the one at (4, 5) covers columns 5 and 6, but as column 6
    // has width 0, the header is just 80 pixels wide.
    EXPECT_EQ(grid->columnSpan(1, 1), 8);
    EXPECT_EQ(grid->columnSpan(2, 1), 2);
    EXPECT_EQ(grid->columnSpan(3, 1), 8);
    EXPECT_EQ(grid->columnSpan(4, 2), 3);
    EXPECT_EQ(grid->columnSpan(4, 5), 2);
    EXPECT_EQ(grid->columnSpan(4, 7), 2);
    // The range header spans lower bound, cover column and upper bound; the other two headers
    // one visible column each.
    EXPECT_EQ(CellInWindow(grid, 4, 2).width(), 80 + 22 + 100);
    EXPECT_EQ(CellInWindow(grid, 4, 5).width(), 80);
    EXPECT_EQ(CellInWindow(grid, 4, 7).width(), 80);

    const std::pair<std::pair<int, int>, const char*> texts[] = {
        {{3, 1}, "税率表"},    {{4, 1}, "起征点"},       {{4, 2}, "个人所得税征税范围"},
        {{4, 5}, "税率（%）"}, {{4, 7}, "速算率（元）"}, {{5, 3}, "至"},
        {{13, 3}, "以上"},
    };
    for (const auto& [cell, text] : texts) {
        EXPECT_EQ(grid->readCell(cell.first, cell.second), text);
    }

    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 9; ++c) {
            // The alignment is compared exactly, so an extra flag, such as a vertical one, fails
            // as well. In the bracket rows the lower bound is right-aligned and the upper bound
            // left-aligned, so both lean towards the dash column between them.
            Qt::Alignment expected = Qt::AlignHCenter;
            if (r >= 5 && c == 2) expected = Qt::AlignRight;
            if (r >= 5 && c == 4) expected = Qt::AlignLeft;
            EXPECT_EQ(grid->cellAlignment(r, c), expected) << r << "," << c;
        }
    }
}

TEST_F(EditorTest, CoverHidesColumnThreeAndShowsADashInEveryBracketRow) {
    OpenEditor();
    AdvancedGrid* grid = Grid();
    const QRect top = CellInWindow(grid, 5, 3);
    const QRect bottom = CellInWindow(grid, 13, 3);
    const QRect box = Widget("RateTableWindow", "外形框2")->geometry();
    // QRect's right and bottom are inclusive: the box ends at x = 219 + 24 - 1 = 242 and y = 243 +
    // 233 - 1 = 475.
    EXPECT_EQ(box, QRect(219, 243, 24, 233));
    EXPECT_LE(box.left(), top.left());
    EXPECT_GE(box.right(), top.right());
    EXPECT_EQ(box.top(), top.top());
    // The box may stop one pixel short of the last row's bottom, leaving that row's line visible.
    EXPECT_GE(box.bottom(), bottom.bottom() - 1);

    // The edges of the four nested rectangles fall on the eight row lines between rows 5 and 13
    // (each row draws its line on its last pixel row).
    std::set<int> edges, lines;
    // Four rectangles give eight edges, a top and a bottom each. A set drops duplicates, so
    // equality with eight different line positions also means that no two edges coincide.
    for (int i = 3; i <= 6; ++i) {
        const QRect r = Widget("RateTableWindow", "外形框" + std::to_string(i))->geometry();
        edges.insert(r.top());
        edges.insert(r.bottom());
        EXPECT_TRUE(box.contains(r)) << i;
    }
    // Stops at row 12, because the line below row 13 is the end of the table and not a line
    // between two brackets.
    for (int row = 5; row <= 12; ++row) lines.insert(CellInWindow(grid, row, 3).bottom());
    EXPECT_EQ(edges, lines);
    // Bracket n goes with label 3 + n and row 5 + n; the last, n = 8, is label 11 in row 13.
    for (int bracket = 0; bracket < 9; ++bracket) {
        const QRect label =
            Widget("RateTableWindow", "标签" + std::to_string(3 + bracket))->geometry();
        const QRect cell = CellInWindow(grid, 5 + bracket, 3);
        EXPECT_EQ(label.size(), QSize(16, 14));
        EXPECT_TRUE(box.contains(label));
        // The cell's last pixel row is taken off, as the row line is drawn there and the label
        // must not cover it.
        EXPECT_TRUE(cell.adjusted(0, 0, 0, -1).contains(label)) << bracket;
    }

    // Nothing that column 3 holds shows: with its texts removed the window looks the same.
    const QImage shown = WindowImage();
    // Cells (5, 3) and (13, 3) are the ones in the cover column for which the layout test expects
    // texts. If either showed through the cover, removing it would change the window's picture.
    WriteCell({"RateTableWindow", "高级表格税率表"}, 5, 3, 1, std::string());
    WriteCell({"RateTableWindow", "高级表格税率表"}, 13, 3, 1, std::string());
    // Handles the pending repaint before the second picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowImage(), shown);
    // While the "--" of each row shows in blue.
    for (int bracket = 0; bracket < 9; ++bracket) {
        const QRect label =
            Widget("RateTableWindow", "标签" + std::to_string(3 + bracket))->geometry();
        int blue = 0;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Accepts blue and the softened shades at the edges of the strokes. Pure blue (0,
                // 0, 255) counts; white (255, 255, 255) does not, because its red and green are
                // too high.
                if (c.blue() > 200 && c.red() < 160 && c.green() < 160) ++blue;
            }
        }
        // At least five such pixels per label, so a stray coloured pixel is not taken for a dash.
        EXPECT_GT(blue, 4) << bracket;
    }
    // Leaves the picture in the current working directory to be looked at; the result is not
    // checked, so a failed save does not fail the test.
    shown.save("RateTableWindow.png");
}
