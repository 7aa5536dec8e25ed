// The kind selectors, the burden bar and the blinking dot and lamp.

#include <QSignalSpy>

#include "calculator/calculator_globals.h"
#include "calculator_fixture.h"
#include "platform/controls/timer_control.h"
#include "support/widgets.h"

namespace {

// One snapshot of all that a choice of kind or burden changes: pictures, dot, bar and the globals
// behind them. Seen() and the constants below fill it by position, so a new or moved field must be
// changed in all of them alike.
struct SelectorView {
    std::string wagesLamp, labourLamp, royaltiesLamp;
    std::string wagesCaption, labourCaption, royaltiesCaption;
    std::string bar;
    int dotLeft;
    bool barDisabled;
    std::string kind, mode;
    int toggle;
};

// Reads the controls and the globals at the moment of the call; the order of the values is the
// order of the fields above.
SelectorView Seen() {
    return {Picture("图形按钮2"), Picture("图形按钮3"), Picture("图形按钮4"),
            Picture("图形按钮5"), Picture("图形按钮6"), Picture("图形按钮7"),
            Picture("图形按钮1"), GetLeft(kDot),        IsDisabled(kBurdenBar),
            CurrentKind,          CurrentMode,          BurdenToggle};
}

// Compares field by field instead of as a whole, so a failure names the part that differs.
void ExpectSeen(const SelectorView& expected) {
    const SelectorView seen = Seen();
    EXPECT_EQ(seen.wagesLamp, expected.wagesLamp);
    EXPECT_EQ(seen.labourLamp, expected.labourLamp);
    EXPECT_EQ(seen.royaltiesLamp, expected.royaltiesLamp);
    EXPECT_EQ(seen.wagesCaption, expected.wagesCaption);
    EXPECT_EQ(seen.labourCaption, expected.labourCaption);
    EXPECT_EQ(seen.royaltiesCaption, expected.royaltiesCaption);
    EXPECT_EQ(seen.bar, expected.bar);
    EXPECT_EQ(seen.dotLeft, expected.dotLeft);
    EXPECT_EQ(seen.barDisabled, expected.barDisabled);
    EXPECT_EQ(seen.kind, expected.kind);
    EXPECT_EQ(seen.mode, expected.mode);
    EXPECT_EQ(seen.toggle, expected.toggle);
}

// The view that each case of SequencesOfChoices starts from and must be brought back to. In the
// self-borne mode the dot stands at 135 and the toggle is 0.
const SelectorView kWagesSelfBorne{"WagesLampOn",
                                   "LabourLampOff",
                                   "RoyaltiesLampOff",
                                   "WagesCaptionOn",
                                   "LabourCaptionOff",
                                   "RoyaltiesCaptionOff",
                                   "SelfBorneBar",
                                   135,
                                   false,
                                   "薪金收入",
                                   "税前",
                                   0};
// Against the view above only the bar, the dot (208), the mode and the toggle differ; lamps and
// captions depend on the kind alone.
const SelectorView kWagesEmployerBorne{"WagesLampOn",
                                       "LabourLampOff",
                                       "RoyaltiesLampOff",
                                       "WagesCaptionOn",
                                       "LabourCaptionOff",
                                       "RoyaltiesCaptionOff",
                                       "EmployerBorneBar",
                                       208,
                                       false,
                                       "薪金收入",
                                       "税后",
                                       1};
// Choosing another kind moves the lit lamp and caption together and leaves bar, dot and toggle as
// they are.
const SelectorView kLabourSelfBorne{"WagesLampOff",
                                    "LabourLampOn",
                                    "RoyaltiesLampOff",
                                    "WagesCaptionOff",
                                    "LabourCaptionOn",
                                    "RoyaltiesCaptionOff",
                                    "SelfBorneBar",
                                    135,
                                    false,
                                    "劳务费",
                                    "税前",
                                    0};
// Reached by either order of the two choices, as the burden survives a change between wages and
// labour fee.
const SelectorView kLabourEmployerBorne{"WagesLampOff",
                                        "LabourLampOn",
                                        "RoyaltiesLampOff",
                                        "WagesCaptionOff",
                                        "LabourCaptionOn",
                                        "RoyaltiesCaptionOff",
                                        "EmployerBorneBar",
                                        208,
                                        false,
                                        "劳务费",
                                        "税后",
                                        1};
// The only view with a disabled bar. Royalties have just the self-borne mode, so dot and toggle
// stand as for self-borne wages.
const SelectorView kRoyalties{"WagesLampOff",
                              "LabourLampOff",
                              "RoyaltiesLampOn",
                              "WagesCaptionOff",
                              "LabourCaptionOff",
                              "RoyaltiesCaptionOn",
                              "SelfBorneBar",
                              135,
                              true,
                              "稿费",
                              "税前",
                              0};

}  // namespace

using KindAndMode = CalculatorTest;

TEST_F(KindAndMode, SequencesOfChoices) {
    // Each case computes 10000 and then only clicks selectors; the display expected is that of the
    // last choice. For labour fee it is 10000 less 20 %, times 20 %: 1600. Royalties take 70 % of
    // that, 1120. Employer-borne labour fee is 10000 / 0.84 = 11904.76.
    const struct {
        const char* name;
        std::vector<std::string> clicks;
        SelectorView view;
        std::string display;  // for the amount 10000
    } cases[] = {
        {"labour lamp", {"图形按钮3"}, kLabourSelfBorne, "实发数: 8400\r\n应纳税: 1600"},
        {"labour caption", {"图形按钮6"}, kLabourSelfBorne, "实发数: 8400\r\n应纳税: 1600"},
        {"royalties caption", {"图形按钮7"}, kRoyalties, "实发数: 8880\r\n应纳税: 1120"},
        {"bar", {"图形按钮1"}, kWagesEmployerBorne, "合计数：10322.22\r\n应纳税:   322.22"},
        {"bar twice", {"图形按钮1", "图形按钮1"}, kWagesSelfBorne, "实发数: 9710\r\n应纳税:  290"},
        // Royalties force the self-borne mode; it is not given back afterwards.
        {"employer-borne, royalties, wages",
         {"图形按钮1", "图形按钮4", "图形按钮2"},
         kWagesSelfBorne,
         "实发数: 9710\r\n应纳税:  290"},
        {"labour employer-borne, then wages caption",
         {"图形按钮3", "图形按钮1", "图形按钮5"},
         kWagesEmployerBorne,
         "合计数：10322.22\r\n应纳税:   322.22"},
        {"wages employer-borne, then labour",
         {"图形按钮1", "图形按钮3"},
         kLabourEmployerBorne,
         "合计数: 11904.76\r\n应纳税:  1904.76"},
        // The bar is disabled while royalties are selected: its click changes nothing.
        {"royalties, bar", {"图形按钮4", "图形按钮1"}, kRoyalties, "实发数: 8880\r\n应纳税: 1120"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press("C 10000 计算");
        // The result key is not pressed again after these clicks: the display must follow from the
        // clicks themselves, with the amount still in the box.
        for (const std::string& click : c.clicks) Click(click);
        ExpectSeen(c.view);
        EXPECT_EQ(DisplayText(), c.display);
        // Goes back to self-borne wages, because the cases share one window and the next one
        // starts from the state left here. The bar is a toggle, so it is clicked only when the
        // employer-borne mode is on.
        Click("图形按钮2");
        if (BurdenToggle == 1) Click("图形按钮1");
        ExpectSeen(kWagesSelfBorne);
    }
}

TEST_F(KindAndMode, EveryChoiceComputesAtOnce) {
    // With the placeholder or an empty box every change warns.
    for (const char* click : {"图形按钮3", "图形按钮1", "图形按钮7", "图形按钮5"}) {
        SCOPED_TRACE(click);
        // Hides the balloon of the click before, so a visible one can only come from this click.
        HideBalloon(kBalloon);
        Click(click);
        EXPECT_TRUE(Balloon().visible);
        EXPECT_EQ(Balloon().text, kEmptyBoxWarning);
    }
    // A click on the disabled bar computes nothing.
    Click("图形按钮4");
    // Royalties are selected here, so the bar is disabled. The box is emptied and the balloon
    // hidden before the click, since a computation on an empty box would show the warning: no
    // balloon means nothing was computed.
    Press("10000 计算");
    Press("C");
    HideBalloon(kBalloon);
    Click("图形按钮1");
    EXPECT_FALSE(Balloon().visible);
    // Selecting the kind already selected computes again.
    Press("4000");
    // Royalties were selected above. 4000 less the threshold 800 is 3200; 70 % of it at 20 % is a
    // tax of 448.
    Click("图形按钮4");
    EXPECT_EQ(DisplayText(), "实发数: 3552\r\n应纳税:  448");
}

TEST_F(KindAndMode, DotAndLampBlinkInStep) {
    // Counts the ticks of the timer, so the steps below wait for ticks and not for a fixed time.
    QSignalSpy ticks(Widget<TimerControl>("CalculatorWindow", "时钟2"), &TimerControl::Tick);
    // Waits for the given number of ticks beyond those already counted. The target is taken at the
    // call, so earlier ticks do not count, and the time allowed grows with the number of ticks.
    auto waitTicks = [&](int count) {
        const int target = ticks.count() + count;
        ASSERT_TRUE(WaitUntil([&] { return ticks.count() >= target; }, 1500 * count));
    };
    // At the start the two are not yet in step: the dot is dark while the lamp is lit. The first
    // tick darkens the lamp and leaves the dot dark; from the second on they change together.
    EXPECT_EQ(GetPicture(kDot), "DotOff");
    EXPECT_EQ(Picture("图形按钮2"), "WagesLampOn");
    waitTicks(1);
    EXPECT_EQ(GetPicture(kDot), "DotOff");
    EXPECT_EQ(Picture("图形按钮2"), "WagesLampOff");
    // The lamps of the kinds not selected stay dark in either phase.
    EXPECT_EQ(Picture("图形按钮3"), "LabourLampOff");
    EXPECT_EQ(Picture("图形按钮4"), "RoyaltiesLampOff");
    waitTicks(1);
    EXPECT_EQ(GetPicture(kDot), "DotOn");
    EXPECT_EQ(Picture("图形按钮2"), "WagesLampOn");
    waitTicks(1);
    EXPECT_EQ(Picture("图形按钮2"), "WagesLampOff");
    // A new kind joins the blinking at the phase in force: its lamp, lit by the choice, stays lit
    // at the next tick and goes dark at the one after.
    Click("图形按钮6");
    EXPECT_EQ(Picture("图形按钮3"), "LabourLampOn");
    waitTicks(1);
    EXPECT_EQ(GetPicture(kDot), "DotOn");
    EXPECT_EQ(Picture("图形按钮3"), "LabourLampOn");
    // The lamp of the kind left behind no longer blinks: it stays dark although this is the lit
    // phase.
    EXPECT_EQ(Picture("图形按钮2"), "WagesLampOff");
    waitTicks(1);
    EXPECT_EQ(GetPicture(kDot), "DotOff");
    EXPECT_EQ(Picture("图形按钮3"), "LabourLampOff");
    EXPECT_EQ(Picture("图形按钮6"), "LabourCaptionOn");  // captions do not blink
}
