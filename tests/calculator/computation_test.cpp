// The calculate key: the checks with their warnings, the threshold of the kind and mode, the
// result display, and the rate database read at every computation.

#include <QApplication>
#include <QClipboard>
#include <functional>
#include <optional>

#include "calculator/calculator_globals.h"
#include "calculator_fixture.h"
#include "platform/controls/edit_box.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/widgets.h"

namespace {

// Checks the balloon's stored state and then the popup on the screen. The expected point is 310 to
// the right of and 120 below the window's corner, so it is worked out from where the window is
// now.
void ExpectWarning(const std::string& text) {
    const BalloonState balloon = Balloon();
    EXPECT_TRUE(balloon.visible);
    EXPECT_EQ(balloon.text, text);
    EXPECT_EQ(balloon.x, GetLeft(kWindow) + 310);
    EXPECT_EQ(balloon.y, GetTop(kWindow) + 120);
    EXPECT_EQ(balloon.icon, 0);
    EXPECT_EQ(GetBalloonDirection(kBalloon), 11);
    ExpectBalloonPointsAt(GetLeft(kWindow) + 310, GetTop(kWindow) + 120);
}

}  // namespace

using Computation = CalculatorTest;

TEST_F(Computation, EmptyBoxWarnsAndLeavesTheDisplay) {
    // A direction other than the expected 11, so that the check proves the command sets it.
    SetBalloonDirection(kBalloon, 3);
    Press("计算");  // the placeholder is shown
    ExpectWarning(kEmptyBoxWarning);
    EXPECT_EQ(DisplayText(), "");

    // The four delete keys empty the box after a computation, and the result of 8000 must stay on
    // the display.
    Press("8000 计算 < < < <");
    ASSERT_EQ(BoxText(), "");
    // Without this the balloon of the first warning could still be showing and pass for the
    // second.
    HideBalloon(kBalloon);
    Press("计算");
    ExpectWarning(kEmptyBoxWarning);
    EXPECT_EQ(DisplayText(), "实发数: 7910\r\n应纳税:   90");
}

TEST_F(Computation, BelowTheThresholdWarnsEmptiesTheDisplayAndKeepsTheNumberGoing) {
    // Each case first puts a result on the display so that its removal can be seen. The key 1
    // afterwards shows whether the number goes on, as in 4999.99 becoming 4999.991, or starts
    // anew.
    const struct {
        const char* name;
        std::function<void()> enter;
        std::string box;        // what the box then shows
        std::string boxAfter1;  // after the key 1
    } cases[] = {
        {"a cent below", [] { Press("4999.99"); }, "4999.99", "4999.991"},
        {"size marker", [] { Press("2000000000"); }, "数值过大", "1"},
        // Typing leaves InputEdited as the last computation left it: the key starts anew.
        {"typed minus",
         [] {
             // The keypad's minus is an operator, so a negative amount has to be typed into the
             // emptied box.
             Press("< < < <");
             Type("-5");
         },
         "-5", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press("C 8000 计算");
        ASSERT_EQ(DisplayText(), "实发数: 7910\r\n应纳税:   90");
        c.enter();
        ASSERT_EQ(BoxText(), c.box);
        Press("计算");
        ExpectWarning(" 收入数低于5000, 无需上税! . . . ");
        EXPECT_EQ(DisplayText(), "");
        EXPECT_EQ(CurrentThreshold, 5000);
        Press("1");
        EXPECT_EQ(BoxText(), c.boxAfter1);
    }
}

// The box replaces such an amount at once, so it goes in as a template text would, without a
// change event.
TEST_F(Computation, AmountAboveMaxIncomeWarnsAndLeavesTheDisplayAndTheNumber) {
    // Needed as an EditBox for setContentSilently, which the helpers for typing do not offer.
    EditBox* box = Widget<EditBox>("CalculatorWindow", "编辑框1");
    const struct {
        QString box;
        bool warned;
        std::string display;
    } cases[] = {
        {"2000000000", true, "实发数: 7910\r\n应纳税:   90"},
        {"1999999999.5", true, "实发数: 7910\r\n应纳税:   90"},
        {"1999999999", false, "实发数: 1100017409.45\r\n应纳税:  899982589.55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        // The 5 after the computation sets InputEdited to 1. A warning must leave it at 1, while a
        // computation sets it back to 0, so the value tells which way was taken.
        Press("C 8000 计算 5");
        ASSERT_EQ(InputEdited, 1);
        box->setContentSilently(c.box);
        Press("计算");
        EXPECT_EQ(Balloon().visible, c.warned);
        if (c.warned) ExpectWarning(" 输入的数值过大! . . . ");
        EXPECT_EQ(DisplayText(), c.display);
        EXPECT_EQ(InputEdited, c.warned ? 1 : 0);
    }
}

// Amounts pasted from a spreadsheet carry digit grouping: they count as the numbers they show,
// for the box's check against MaxIncome as for the computation.
TEST_F(Computation, GroupedAmountPastedIntoTheBox) {
    // An empty display text means that the amount is computed and found too low; std::nullopt
    // means that the box already shows the marker and the calculate key is not pressed. The box
    // shows the marker at 1,999,999,999 itself, though the calculate key accepts that amount in
    // the test above.
    const struct {
        const char* name;
        QString pasted;
        std::string box;                     // after the paste
        std::optional<std::string> display;  // after the calculate key, when it computes
    } cases[] = {
        {"SpreadsheetAmount", "8,000.00", "8,000.00", "实发数: 7910\r\n应纳税:   90"},
        {"FullWidthDigitsAndComma", "１０，０００", "１０，０００", "实发数: 9710\r\n应纳税:  290"},
        {"JustBelowMaxIncome", "1,999,999,998", "1,999,999,998",
         "实发数: 1100017408.9\r\n应纳税:  899982589.1"},
        {"MaxIncome", "1,999,999,999", "数值过大", std::nullopt},
        {"MalformedGroupReadsAsBefore", "8,00", "8,00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press("C");
        // A balloon left from an earlier case would break the check that none is visible.
        HideBalloon(kBalloon);
        QApplication::clipboard()->setText(c.pasted);
        TypeKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(BoxText(), c.box);
        if (!c.display) continue;
        Press("计算");
        EXPECT_EQ(DisplayText(), *c.display);
        if (c.display->empty())
            ExpectWarning(" 收入数低于5000, 无需上税! . . . ");
        else
            EXPECT_FALSE(Balloon().visible);
    }
}

// The threshold in the warning is that of the chosen kind, 800 here instead of 5000. An amount of
// exactly 800 is computed, with tax 0.
TEST_F(Computation, ThresholdOfTheKindAndModeIsQuoted) {
    Click("图形按钮3");
    Press("799 计算");
    ExpectWarning(" 收入数低于800, 无需上税! . . . ");
    Press("8");  // a warning leaves the number going
    EXPECT_EQ(BoxText(), "7998");
    Press("C 800 计算");
    EXPECT_EQ(DisplayText(), "实发数: 800\r\n应纳税:   0");
}

// The check is for amounts below the threshold, so 5000 itself brings no warning and is computed,
// with tax 0.
TEST_F(Computation, AmountAtTheThresholdGoesToTheRule) {
    Press("5000 计算");
    EXPECT_FALSE(Balloon().visible);
    EXPECT_EQ(Balloon().text, "");
    EXPECT_EQ(DisplayText(), "实发数: 5000\r\n应纳税:    0");
    EXPECT_EQ(InputEdited, 0);
}

// With the burden bar clicked, the amount entered is what the employee keeps, and the display
// shows the total paid. For 7990 the total is 8088.89: it is 3088.89 above 5000, the tax is 90 +
// 8.89 = 98.89, and 8088.89 - 98.89 gives 7990 again.
TEST_F(Computation, ResultOfEachKindAndMode) {
    const struct {
        std::vector<std::string> selectors;
        std::string keys;
        std::string display;
    } cases[] = {
        {{}, "8000", "实发数: 7910\r\n应纳税:   90"},
        {{"图形按钮1"}, "7990", "合计数：8088.89\r\n应纳税:   98.89"},
        {{"图形按钮3"}, "25000", "实发数: 21000\r\n应纳税:  4000"},
        {{"图形按钮3", "图形按钮1"}, "10000", "合计数: 11904.76\r\n应纳税:  1904.76"},
        {{"图形按钮4"}, "4000", "实发数: 3552\r\n应纳税:  448"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Press("C");
        for (const std::string& selector : c.selectors) Click(selector);
        Press(c.keys + " 计算");
        EXPECT_EQ(DisplayText(), c.display);
        EXPECT_EQ(InputEdited, 0);
        // Back to the first kind for the next case. The bar is clicked only if the mode is still
        // on, since a second click would otherwise turn it on.
        Click("图形按钮2");
        if (BurdenToggle == 1) Click("图形按钮1");
    }
}

TEST_F(Computation, WarningPointFollowsTheWindow) {
    // Two positions show that the point moves with the window: 40 + 310 = 350 across at first,
    // then 260 + 310 = 570.
    for (const auto& [left, top] : {std::pair{40, 30}, std::pair{260, 170}}) {
        SetLeft(kWindow, left);
        SetTop(kWindow, top);
        ASSERT_EQ(GetLeft(kWindow), left);
        Press("计算");
        ExpectWarning(kEmptyBoxWarning);
        ExpectBalloonPointsAt(left + 310, top + 120);
    }
}

TEST_F(Computation, SavedRatesApplyFromTheNextComputation) {
    Press("8000 计算");
    EXPECT_EQ(DisplayText(), "实发数: 7910\r\n应纳税:   90");
    ASSERT_TRUE(SelectDatabase(kRateDatabaseAlias));
    // WriteField changes the current record, so the first one is made current before the write.
    ASSERT_TRUE(MoveFirst());
    ASSERT_TRUE(WriteField(RateField(WageTable, Threshold), 6000));
    Press("8000 计算");
    // Now 2000 lies above the threshold, and 3% of it is 60. The amount 5500 below was over the
    // old threshold and is under the new one.
    EXPECT_EQ(DisplayText(), "实发数: 7940\r\n应纳税:   60");
    Press("5500 计算");
    ExpectWarning(" 收入数低于6000, 无需上税! . . . ");
}

// With the databases closed the calculate key still ends normally: the old result gives way to
// "0", no warning appears, and the next key starts a new number.
TEST_F(Computation, RateDatabaseThatCannotBeReadShowsZero) {
    Press("8000 计算");
    CloseAllDatabases();
    Press("9000 计算");
    EXPECT_EQ(DisplayText(), "0");
    EXPECT_FALSE(Balloon().visible);
    EXPECT_EQ(InputEdited, 0);
}
