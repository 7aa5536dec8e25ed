/*
 * Drives a visible AdvancedGrid with keys and mouse and checks which signals it raises and in what
 * order. The central rule is that finishing an edit stores the text, raises CellEdited once while
 * the cursor is still on the edited cell, and only then moves the cursor. Handlers can therefore
 * find their cell through cursorRow and cursorColumn. Tests show and focus the grid before sending
 * keys, since typing opens the editor on the cursor cell.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QEventLoop>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "grid_helpers.h"

namespace {

// A copy of the state at the moment of the signal; reading the grid later would give the cell the
// cursor has moved to.
struct EditSeen {
    int row;
    int column;
    std::string text;
};

// Records, at each CellEdited, the cursor cell and the text stored in it.
std::vector<EditSeen>* WatchEdits(AdvancedGrid& grid) {
    // On the heap because the handler goes on filling it after this function returns. The caller
    // gets a pointer it must not delete and may use only while the grid lives.
    auto* seen = new std::vector<EditSeen>;
    QObject::connect(&grid, &AdvancedGrid::CellEdited, &grid, [&grid, seen] {
        const int r = grid.cursorRow(), c = grid.cursorColumn();
        seen->push_back({r, c, grid.readCell(r, c)});
    });
    // By the time destroyed is raised the AdvancedGrid part is already gone, so this handler
    // touches the list alone.
    QObject::connect(&grid, &QObject::destroyed, [seen] { delete seen; });
    return seen;
}

struct EndKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // A negative value stands for "more than one row down", since the length of a page depends on
    // the visible height.
    int rowAfter;
    int columnAfter;
};

class EditEndedBy : public ::testing::TestWithParam<EndKeyCase> {};

TEST_P(EditEndedBy, RaisesCellEditedOnTheEditedCellThenMoves) {
    const EndKeyCase& k = GetParam();
    auto grid = MakeGrid(20, 6);
    auto* seen = WatchEdits(*grid);
    ShowFocused(*grid);
    // Cell (5, 3) has body cells on all four sides in a 20 x 6 grid, so every key has somewhere to
    // go.
    grid->setCursorCell(5, 3);

    TypeToFocus("1250");  // typing on a cell opens its editor
    ASSERT_TRUE(grid->isEditing());
    EXPECT_TRUE(seen->empty());
    KeyToFocus(k.key, k.modifiers);

    // Exactly one: storing the text, closing the editor and moving the cursor must not each raise
    // the signal again.
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ(seen->at(0).row, 5);
    EXPECT_EQ(seen->at(0).column, 3);
    EXPECT_EQ(seen->at(0).text, "1250");
    EXPECT_FALSE(grid->isEditing());
    if (k.rowAfter < 0) {
        // One step down from row 5 gives 6, so a larger row shows that the key moved further than
        // the Down key would.
        EXPECT_GT(grid->cursorRow(), 6);  // a page down
    } else {
        EXPECT_EQ(grid->cursorRow(), k.rowAfter);
    }
    EXPECT_EQ(grid->cursorColumn(), k.columnAfter);
}

// All cases start at (5, 3). Enter and Down go to (6, 3), Tab and Right to (5, 4), Shift+Tab and
// Left to (5, 2). Shift+Tab is sent as Key_Backtab because Qt reports it as a key of its own.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditEndedBy,
    ::testing::Values(EndKeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, 6, 3},
                      EndKeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 6, 3},
                      EndKeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 5, 4},
                      EndKeyCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, 5, 2},
                      EndKeyCase{"Down", Qt::Key_Down, Qt::NoModifier, 6, 3},
                      EndKeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 4, 3},
                      EndKeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 5, 2},
                      EndKeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 5, 4},
                      EndKeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, -1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridEditing, EnterAtTheLastRowAndTabAtTheRowEndStayInTheGrid) {
    auto grid = MakeGrid(4, 4);
    auto* seen = WatchEdits(*grid);
    ShowFocused(*grid);
    grid->setCursorCell(3, 1);
    TypeToFocus("7");
    KeyToFocus(Qt::Key_Return);
    ASSERT_EQ(seen->size(), 1u);
    // The edit still counts when the cursor has nowhere to go: the event came, and the row is
    // unchanged.
    EXPECT_EQ(grid->cursorRow(), 3);  // no row below
    grid->setCursorCell(2, 3);
    TypeToFocus("8");
    KeyToFocus(Qt::Key_Tab);
    ASSERT_EQ(seen->size(), 2u);
    EXPECT_EQ(seen->at(1).row, 2);
    EXPECT_EQ(seen->at(1).column, 3);
    // Tab past the last column goes on in the next row, never into the fixed column.
    EXPECT_EQ(grid->cursorRow(), 3);
    // From (2, 3), the last column, the cursor goes to (3, 1) and not (3, 0), as column 0 is
    // fixed.
    EXPECT_EQ(grid->cursorColumn(), 1);
}

TEST(GridEditing, HandlerWaitingInANestedLoopStillSeesItsCellAndTheMoveFollows) {
    auto grid = MakeGrid(10, 5);
    std::vector<int> rows;
    QObject::connect(grid.get(), &AdvancedGrid::CellEdited, grid.get(), [&] {
        // As a message box does: other events are delivered until it closes.
        QEventLoop loop;
        // Ends the nested loop after 20 ms; without it exec would not return.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        // Read after the loop on purpose: a cursor move already waiting in the event queue would
        // have been delivered by now and give row 4 instead of 3.
        rows.push_back(grid->cursorRow());
    });
    ShowFocused(*grid);
    grid->setCursorCell(3, 3);
    TypeToFocus("5");
    KeyToFocus(Qt::Key_Return);
    // Lets a move that was put off until after the handler take place before the cursor is
    // checked.
    QApplication::processEvents();
    ASSERT_EQ(rows, std::vector<int>{3});
    EXPECT_EQ(grid->cursorRow(), 4);
    EXPECT_EQ(grid->readCell(3, 3), "5");
    EXPECT_FALSE(grid->isEditing());
}

TEST(GridEditing, UnchangedTextStillRaisesCellEdited) {
    auto grid = MakeGrid(10, 5);
    auto* seen = WatchEdits(*grid);
    ShowFocused(*grid);
    grid->writeCell(2, 2, "800.00");
    grid->setCursorCell(2, 2);
    KeyToFocus(Qt::Key_F2);  // opens the editor on the current text
    ASSERT_TRUE(grid->isEditing());
    KeyToFocus(Qt::Key_Return);
    KeyToFocus(Qt::Key_Up);  // back to the cell: edit it again, unchanged
    KeyToFocus(Qt::Key_F2);
    KeyToFocus(Qt::Key_Tab);
    // Two edits give two events although the text stayed "800.00" throughout, so handlers cannot
    // take the event as proof of a change.
    ASSERT_EQ(seen->size(), 2u);
    for (const EditSeen& e : *seen) {
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.column, 2);
        EXPECT_EQ(e.text, "800.00");
    }
}

// Typing "new" opens an editor over "old". After Escape the cell still holds "old", so there is no
// new value for a handler to act on.
TEST(GridEditing, EscapeDiscardsTheEditWithoutAnEvent) {
    auto grid = MakeGrid(10, 5);
    auto* seen = WatchEdits(*grid);
    ShowFocused(*grid);
    grid->writeCell(2, 2, "old");
    grid->setCursorCell(2, 2);
    TypeToFocus("new");
    KeyToFocus(Qt::Key_Escape);
    EXPECT_TRUE(seen->empty());
    EXPECT_EQ(grid->readCell(2, 2), "old");
}

TEST(GridEditing, ClickingAnotherCellEndsTheEditBeforeTheCursorMoves) {
    auto grid = MakeGrid(10, 5);
    auto* seen = WatchEdits(*grid);
    ShowFocused(*grid);
    grid->setCursorCell(2, 2);
    TypeToFocus("42");
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the grid itself.
    const QRect target = grid->visualRect(grid->model()->index(4, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    ASSERT_EQ(seen->size(), 1u);
    // The event names the cell that was left, (2, 2), although the click was already on its way to
    // (4, 3).
    EXPECT_EQ(seen->at(0).row, 2);
    EXPECT_EQ(seen->at(0).column, 2);
    EXPECT_EQ(seen->at(0).text, "42");
    EXPECT_EQ(grid->cursorRow(), 4);
    EXPECT_EQ(grid->cursorColumn(), 3);
}

TEST(GridEditing, PressOnAKeyThatTakesNoFocusEndsTheEditFirst) {
    QWidget window;
    // Declared after window so that it is destroyed first and leaves its parent; otherwise the
    // window would delete it as a child while the unique_ptr still owned it.
    auto grid = MakeGrid(10, 5);
    grid->setParent(&window);
    grid->setGeometry(0, 0, 400, 200);
    QPushButton save("save", &window);
    // Such a button leaves the focus in the editor, so losing focus cannot be what ends the edit;
    // the mouse press itself has to.
    save.setFocusPolicy(Qt::NoFocus);
    save.setGeometry(0, 210, 80, 30);
    auto* seen = WatchEdits(*grid);
    std::vector<std::string> atClick;
    QObject::connect(&save, &QPushButton::clicked, [&] {
        // Records what a save handler would see: the stored text and the number of events so far.
        // "4321/1" means the edit was complete before clicked was raised.
        atClick.push_back(grid->readCell(2, 2) + "/" + std::to_string(seen->size()));
    });
    window.resize(400, 250);
    window.show();
    window.activateWindow();
    // A window that is not active has no keyboard focus, so setFocus and the typing below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    grid->writeCell(2, 2, "old");
    grid->setCursorCell(2, 2);
    TypeToFocus("4321");
    ASSERT_TRUE(grid->isEditing());

    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(atClick, std::vector<std::string>{"4321/1"});
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ(seen->at(0).row, 2);
    EXPECT_EQ(seen->at(0).column, 2);
    EXPECT_FALSE(grid->isEditing());

    // With no edit open, a press outside raises nothing.
    QTest::mouseClick(&save, Qt::LeftButton);
    EXPECT_EQ(seen->size(), 1u);
    EXPECT_EQ(atClick.size(), 2u);
}

TEST(GridEditing, CodeWritesAndPastesRaiseNoEvent) {
    auto grid = MakeGrid(10, 5);
    QSignalSpy edited(grid.get(), &AdvancedGrid::CellEdited);
    ShowFocused(*grid);
    grid->setCursorCell(1, 1);
    grid->writeCell(1, 1, "x");
    QGuiApplication::clipboard()->setText("a\tb");
    grid->pasteCells();
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(edited.count(), 0);
    // Shows that the pastes did write, so the count of zero is not due to nothing having happened.
    EXPECT_EQ(grid->readCell(1, 2), "b");
}

TEST(GridEditing, ReadOnlyGridOpensNoEditorAndFixedCellsAreNeverEditable) {
    auto grid = MakeGrid(5, 5);
    const QAbstractItemModel* m = grid->model();
    EXPECT_TRUE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);
    grid->setEditable(false);
    ShowFocused(*grid);
    // Switching editing off stops typing and pasting by the user, while writes from code still go
    // through.
    grid->writeCell(1, 1, "kept");
    grid->setCursorCell(1, 1);
    TypeToFocus("9");
    EXPECT_FALSE(grid->isEditing());
    QGuiApplication::clipboard()->setText("pasted");
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->readCell(1, 1), "kept");
}

TEST(GridEditing, KeyUpGivesWindowsKeyCodesAndModifierMask) {
    auto grid = MakeGrid(5, 5);
    QSignalSpy keyUp(grid.get(), &AdvancedGrid::KeyUp);
    ShowFocused(*grid);
    // The releases exactly as the window system delivers them, one event each.
    const auto release = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat = false) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), repeat);
        // sendEvent delivers at once and does not take ownership, so an event on the stack is
        // fine.
        QApplication::sendEvent(grid.get(), &event);
    };
    release(Qt::Key_V, Qt::ControlModifier);
    release(Qt::Key_V, Qt::NoModifier, true);  // an auto-repeat release is not a key-up
    release(Qt::Key_V, Qt::NoModifier);
    release(Qt::Key_Control, Qt::ControlModifier);  // X11 reports the state before the release
    release(Qt::Key_5, Qt::ShiftModifier | Qt::AltModifier);
    release(Qt::Key_Down, Qt::NoModifier);
    // Six releases were sent and the auto-repeat one is dropped.
    ASSERT_EQ(keyUp.count(), 5);
    // Pairs of Windows virtual-key code and modifier mask, where Shift is 1, Ctrl 2 and Alt 4: the
    // 5 released with Shift and Alt gives {53, 1 + 4}. Releasing Ctrl gives {17, 0}, because the
    // key being released no longer counts as held, even though the event still lists it.
    const std::vector<std::pair<int, int>> expected = {{86, 2}, {86, 0}, {17, 0}, {53, 5}, {40, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keyUp.at(i).at(0).toInt(), expected[i].first) << i;
        EXPECT_EQ(keyUp.at(i).at(1).toInt(), expected[i].second) << i;
    }
}

TEST(GridEditing, CtrlVPastesOnPressAndKeyUpFollowsWithCode86) {
    auto grid = MakeGrid(5, 5);
    ShowFocused(*grid);
    grid->setCursorCell(1, 3);
    QGuiApplication::clipboard()->setText("3500");
    std::vector<std::string> atKeyUp;
    QObject::connect(grid.get(), &AdvancedGrid::KeyUp, [&](int code, int) {
        // Reads the cell inside the handler, which proves the paste was done by the key press and
        // not by the release.
        if (code == 86) atKeyUp.push_back(grid->readCell(1, 3));
    });
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(atKeyUp.size(), 1u);
    EXPECT_EQ(atKeyUp[0], "3500");
}

TEST(GridEditing, RightDownAnywhereInTheGridKeepsTheSelection) {
    auto grid = MakeGrid(10, 5);
    QSignalSpy right(grid.get(), &AdvancedGrid::RightDown);
    ShowFocused(*grid);
    grid->selectAllCells();
    const QPoint inBody = grid->visualRect(grid->model()->index(3, 2)).center();
    // Shift with a press could extend or replace a selection, so this is a strict test that a
    // right press leaves it alone.
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::ShiftModifier, inBody);
    // The header has a viewport of its own, so this press reaches the grid by another route and
    // its position needs a separate mapping.
    QTest::mousePress(grid->horizontalHeader()->viewport(), Qt::RightButton, {}, QPoint(30, 5));
    ASSERT_EQ(right.count(), 2);
    // Positions are in the client area, inside the grid's frame.
    const QPoint frame(grid->frameWidth(), grid->frameWidth());
    // mapTo counts from the outer edge of the grid; taking off the frame width moves the origin to
    // the client area.
    const QPoint expected = grid->viewport()->mapTo(grid.get(), inBody) - frame;
    EXPECT_EQ(right.at(0).at(0).toInt(), expected.x());
    EXPECT_EQ(right.at(0).at(1).toInt(), expected.y());
    EXPECT_EQ(right.at(0).at(2).toInt(), 2 + 4);  // right button, Shift
    const QPoint header =
        grid->horizontalHeader()->viewport()->mapTo(grid.get(), QPoint(30, 5)) - frame;
    EXPECT_EQ(right.at(1).at(0).toInt(), header.x());
    EXPECT_EQ(right.at(1).at(1).toInt(), header.y());
    // All 9 x 4 body cells of the 10 x 5 grid are still selected after both presses.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 9 * 4);
}

}  // namespace
