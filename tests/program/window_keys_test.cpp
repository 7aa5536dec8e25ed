// The keys that open the editor (modeless, owned) and the batch window (modal).

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/controls/timer_control.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "shell_fixture.h"
#include "support/widgets.h"

namespace {

void Click(const char* key) {
    QTest::mouseClick(Widget("CalculatorWindow", key), Qt::LeftButton);
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    // Returning false lets the event go on to the widget, so counting does not change how it
    // behaves.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        return false;
    }
};

}  // namespace

using WindowKeysTest = ShellStartTest;

TEST_F(WindowKeysTest, RateTableKeyOpensTheOwnedEditorOnceAndThenActivatesIt) {
    Click("按钮税率表");
    ASSERT_TRUE(IsWindowLoaded("RateTableWindow"));
    QWidget* editor = Widget("RateTableWindow");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), Widget("CalculatorWindow"));
    EXPECT_EQ(editor->size(), QSize(529, 529));
    Click("按钮税率表");
    // One Created and an unchanged widget pointer show that the second click reused the open
    // editor.
    EXPECT_EQ(counters.editorCreated, 1);
    EXPECT_EQ(Widget("RateTableWindow"), editor);
}

TEST_F(WindowKeysTest, BatchWindowBlocksTheCalculatorWhileItsTimerAndTheEditorGoOn) {
    QSignalSpy ticks(Widget<TimerControl>("CalculatorWindow", "时钟2"), &TimerControl::Tick);
    bool checkedInside = false;
    // Queued before the click on the batch key, because that click does not return until the modal
    // window closes; the checks run inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        // A failing ASSERT leaves only the lambda. checkedInside then stays false, and the outer
        // test reports it.
        ASSERT_TRUE(WaitUntil([] { return IsWindowLoaded("BatchWindow"); }));
        EXPECT_EQ(Widget("BatchWindow")->size(), QSize(833, 642));
        Click("按钮税率表");  // the calculator takes no clicks now
        EXPECT_FALSE(IsWindowLoaded("RateTableWindow"));
        QTest::keyClicks(Widget("CalculatorWindow", "编辑框1"), "5");
        EXPECT_EQ(GetContent({"CalculatorWindow", "编辑框1"}), kInputPrompt);
        // Takes the count first and waits for at least one more tick, so ticks from before the
        // modal window opened do not count.
        const int before = ticks.count();
        EXPECT_TRUE(WaitUntil([&] { return ticks.count() >= before + 1; }, 2500));
        checkedInside = true;
        // Ends the modal loop; only then does the click on the batch key return.
        Widget("BatchWindow")->close();
    });
    Click("按钮批量");
    EXPECT_TRUE(checkedInside);
    EXPECT_EQ(counters.batchCreated, 1);
    EXPECT_FALSE(IsWindowLoaded("BatchWindow"));
    // Usable again, showing what it showed before.
    EXPECT_EQ(GetContent({"CalculatorWindow", "编辑框1"}), kInputPrompt);
    Click("按钮税率表");
    EXPECT_TRUE(IsWindowLoaded("RateTableWindow"));
}

TEST_F(WindowKeysTest, EditorOpenBeforeTheBatchWindowStaysUsable) {
    Click("按钮税率表");
    PressCounter editorPresses;
    Widget("RateTableWindow")->installEventFilter(&editorPresses);
    PressCounter calculatorPresses;
    // Filters the key itself, so the count shows whether the press got through to it, independent
    // of what the key does.
    Widget("CalculatorWindow", "按钮计算")->installEventFilter(&calculatorPresses);
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return IsWindowLoaded("BatchWindow"); }));
        // The editor was opened before the modal window and must still take input, while the
        // calculator that owns it must not.
        QTest::mouseClick(Widget("RateTableWindow"), Qt::LeftButton);
        Click("按钮计算");
        Widget("BatchWindow")->close();
    });
    Click("按钮批量");
    EXPECT_EQ(editorPresses.presses, 1);
    EXPECT_EQ(calculatorPresses.presses, 0);
    Click("按钮计算");
    // Exactly 1: the key works again, and the click made during the modal window was dropped, not
    // delivered late.
    EXPECT_EQ(calculatorPresses.presses, 1);
}
