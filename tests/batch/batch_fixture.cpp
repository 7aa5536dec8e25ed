/*
 * Works the batch window through its widgets, mostly with simulated mouse and keys, while Cell and
 * PutCell go straight to the grid. Everything that needs the window open has to run inside
 * InBatchWindow, which opens and closes it.
 */
#include "batch_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/runtime/runtime.h"
#include "support/widgets.h"

void BatchTest::InBatchWindow(const std::function<void()>& body) {
    bool ran = false;
    // The click below does not return while the modal window is open, so the body is queued
    // beforehand and runs from the event loop inside that click.
    QTimer::singleShot(0, [&] {
        if (WaitUntil([] { return IsWindowLoaded("BatchWindow"); })) {
            ran = true;
            body();
        }
        // This is reached even when a failed ASSERT has returned early from the body; without the
        // close the click would never return.
        if (IsWindowLoaded("BatchWindow")) Widget("BatchWindow")->close();
    });
    QTest::mouseClick(Widget("CalculatorWindow", "按钮批量"), Qt::LeftButton);
    // Stays false when the window did not load in time, so a skipped body cannot pass as a
    // success.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindowLoaded("BatchWindow"));
}

AdvancedGrid* BatchTest::Grid() {
    return Widget<AdvancedGrid>("BatchWindow", "高级表格1");
}

std::string BatchTest::Cell(int row, int column) {
    return Grid()->readCell(row, column);
}

void BatchTest::PutCell(int row, int column, const std::string& text) {
    Grid()->writeCell(row, column, text);
}

void BatchTest::TypeIntoCell(int row, int column, const std::string& text) {
    Grid()->setFocus();
    Grid()->setCursorCell(row, column);
    // An empty text: open the editor, clear it and end the edit.
    if (text.empty()) {
        KeyToFocus(Qt::Key_F2);
        KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        KeyToFocus(Qt::Key_Delete);
    } else {
        // The focus widget is looked up for each character, so typing follows the focus if the
        // first key moves it to a cell editor.
        for (QChar ch : QString::fromStdString(text)) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        }
    }
    KeyToFocus(Qt::Key_Return);
}

void BatchTest::Click(const char* control) {
    QTest::mouseClick(Widget("BatchWindow", control), Qt::LeftButton);
    QCoreApplication::processEvents();
}

void BatchTest::PressCaption(const char* pressed, const char* releasedOver) {
    QWidget* from = Widget("BatchWindow", pressed);
    QWidget* window = from->window();
    // Both go through the native window, as the system delivers them: the window gives the
    // release to the widget that took the press.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      from->mapTo(window, QPoint(5, 5)));
    QWidget* to = Widget("BatchWindow", releasedOver);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        to->mapTo(window, QPoint(5, 5)));
    QCoreApplication::processEvents();
}
