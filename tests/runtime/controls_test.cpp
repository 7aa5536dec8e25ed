// Key and picture buttons, radio boxes, labels, picture boxes and the balloon tip.

#include <QAbstractButton>
#include <QTest>

#include "platform/controls/balloon_tip.h"
#include "platform/controls/buttons.h"
#include "platform/controls/edit_box.h"
#include "platform/controls/text_label.h"
#include "support/widgets.h"
#include "test_windows.h"

using ::testing::ElementsAre;

using ControlsTest = RuntimeTest;

TEST_F(ControlsTest, KeyButtonClicksWithoutTakingTheFocus) {
    auto* box = Widget<EditBox>("TestMain", "编辑框1");
    box->setFocus();
    auto* key = Widget<KeyButton>("TestMain", "按钮1");
    QTest::mouseClick(key, Qt::LeftButton);
    EXPECT_THAT(events.entries, ElementsAre("Click:按钮1"));
    // The click has reached the button, yet the edit box keeps the focus, so typing can go on
    // there.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(key->accessibleName(), "计算");
    SetCaption({"TestMain", "按钮1"}, "等");
    // The accessible name has to follow a caption changed at run time, not just the first one.
    EXPECT_EQ(key->accessibleName(), "等");
    EXPECT_EQ(GetCaption({"TestMain", "按钮1"}), "等");
}

TEST_F(ControlsTest, KeyButtonDrawsItsCaptionOverItsPicture) {
    const Control key{"TestMain", "按钮1"};
    EXPECT_EQ(GetNormalPicture(key), "DigitKeyFace");
    const QImage drawn = Widget("TestMain", "按钮1")->grab().toImage();
    // Somewhere in the middle the white caption shows over the dark grey face.
    bool captionSeen = false;
    for (int y = 12; y < 36 && !captionSeen; ++y) {
        for (int x = 12; x < 36 && !captionSeen; ++x) {
            // qGray gives 0 to 255, so above 230 is nearly white. One such pixel in the 24 by 24
            // square is enough, and both loops then stop.
            captionSeen = qGray(drawn.pixel(x, y)) > 230;
        }
    }
    EXPECT_TRUE(captionSeen);
    // Lies left of the scanned square. Without this check a button drawn all white would pass as
    // having a caption.
    EXPECT_LT(qGray(drawn.pixel(3, 24)), 200);  // the face near its left edge
}

TEST_F(ControlsTest, DisabledPictureButtonTakesNoClicks) {
    const Control button{"TestMain", "图形按钮1"};
    EXPECT_EQ(GetNormalPicture(button), "WagesLampOn");
    SetNormalPicture(button, "WagesLampOff");
    EXPECT_EQ(GetNormalPicture(button), "WagesLampOff");
    int clicks = 0;
    QObject::connect(Widget<PictureButton>("TestMain", "图形按钮1"), &PictureButton::Click,
                     [&] { ++clicks; });
    SetDisable(button, true);
    EXPECT_TRUE(IsDisabled(button));
    QTest::mouseClick(Widget("TestMain", "图形按钮1"), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    SetDisable(button, false);
    QTest::mouseClick(Widget("TestMain", "图形按钮1"), Qt::LeftButton);
    // The same connection now counts one click, so the zero above came from disabling the button
    // and not from a handler that was never reached.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PictureBoxMovesAndChangesPicture) {
    const Control dot{"TestMain", "图片框1"};
    EXPECT_EQ(GetPicture(dot), "DotOff");
    SetLeft(dot, 208);
    SetTop(dot, 200);
    EXPECT_EQ(GetLeft(dot), 208);
    EXPECT_EQ(GetTop(dot), 200);
    SetPicture(dot, "DotOn");
    EXPECT_EQ(GetPicture(dot), "DotOn");
}

TEST_F(ControlsTest, RadioClickChecksItAndUnchecksTheOthersBeforeItsHandler) {
    QTest::mouseClick(Widget("TestMain", "单选框2"), Qt::LeftButton);
    QTest::mouseClick(Widget("TestMain", "单选框2"), Qt::LeftButton);  // stays checked
    // An entry gives the box clicked and the three checks as the handler saw them: 010 means only
    // the second was set. The second click changes no check but still raises Click.
    EXPECT_THAT(events.entries, ElementsAre("Click:2:010", "Click:2:010"));
}

TEST_F(ControlsTest, CheckedWriteRaisesNoClick) {
    SetChecked({"TestMain", "单选框3"}, true);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_TRUE(IsChecked({"TestMain", "单选框3"}));
    // The handler of 单选框3 writes Checked of 单选框1: no Click of 单选框1 follows.
    QTest::mouseClick(Widget("TestMain", "单选框3"), Qt::LeftButton);
    // The entry reads 001 although 单选框1 ends up checked, because it was logged before the handler
    // moved the check.
    EXPECT_THAT(events.entries, ElementsAre("Click:3:001"));
    EXPECT_TRUE(IsChecked({"TestMain", "单选框1"}));
}

TEST_F(ControlsTest, LabelCaptionBreaksAtCrLfAndReportsLeftDown) {
    const Control label{"TestMain", "标签1"};
    SetCaption(label, "实发数: 7805\r\n应纳税:  195");
    EXPECT_EQ(GetCaption(label), "实发数: 7805\r\n应纳税:  195");
    // The caption property returns the CR LF it was given, while the widget itself holds a bare
    // LF.
    EXPECT_EQ(Widget<TextLabel>("TestMain", "标签1")->text(), "实发数: 7805\n应纳税:  195");
    QTest::mouseClick(Widget("TestMain", "标签1"), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    // The position is counted from the label's own top left corner, not from the window's.
    EXPECT_THAT(events.entries, ElementsAre("LabelLeftDown:7,9"));
}

TEST_F(ControlsTest, TimerTicksAtItsInterval) {
    // Three ticks show that the timer repeats; a single shot would stop at one. The length of the
    // interval is not measured.
    EXPECT_TRUE(WaitUntil([] { return events.ticks >= 3; }));
}

TEST_F(ControlsTest, BalloonShowsAboveAndLeftOfItsPointUntilAClick) {
    SetBalloonDirection(kBalloon, 11);
    ASSERT_TRUE(PopBalloon(kBalloon, 400, 300, " 请在这里输入个人所得收入! . . . ", 0));
    BalloonState state = GetBalloonState(kBalloon);
    EXPECT_EQ(state.text, " 请在这里输入个人所得收入! . . . ");
    EXPECT_EQ(state.x, 400);
    EXPECT_EQ(state.y, 300);
    EXPECT_TRUE(state.visible);
    const QRect frame = Widget<BalloonTip>("TestMain", "气球1")->popupWindow()->geometry();
    // QRect::bottom() is top + height - 1, the last row of pixels inside the frame, so it equals
    // the y of the point exactly.
    EXPECT_EQ(frame.bottom(), 300);  // the pointer ends at the point
    // Together with the next two lines this puts the point near the right end: the frame reaches
    // over 100 pixels to its left but less than 40 to its right.
    EXPECT_LT(frame.left(), 400 - 100);
    EXPECT_GT(frame.right(), 400);
    EXPECT_LT(frame.right(), 400 + 40);

    // A new pop-up takes the place of the old one.
    PopBalloon(kBalloon, 500, 350, "2024◆  该计算器", 0);
    // The state is a snapshot from before the second pop-up and has to be fetched again.
    state = GetBalloonState(kBalloon);
    EXPECT_EQ(state.text, "2024◆  该计算器");
    EXPECT_EQ(Widget<BalloonTip>("TestMain", "气球1")->popupWindow()->geometry().bottom(), 350);

    // A click anywhere puts it away.
    QTest::mouseClick(Widget("TestMain", "标签1"), Qt::LeftButton);
    EXPECT_FALSE(GetBalloonState(kBalloon).visible);
    // Hiding the balloon clears only its visibility; the last text can still be read.
    EXPECT_EQ(GetBalloonState(kBalloon).text, "2024◆  该计算器");
}

TEST_F(ControlsTest, BalloonGoesAwayWhenItIsClicked) {
    PopBalloon(kBalloon, 400, 300, "说明", 0);
    QWidget* popup = Widget<BalloonTip>("TestMain", "气球1")->popupWindow();
    // The point is in the popup's own coordinates, so the click lands on the balloon itself rather
    // than on a control of the window.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(GetBalloonState(kBalloon).visible);
}

TEST_F(ControlsTest, VisualStyleDrawsStandardControlsWithOliveFrames) {
    SetVisualStyle(2);
    const QImage box = Widget("TestMain", "编辑框2")->grab().toImage();
    // Both samples sit halfway along an edge, clear of the corners, and on its outermost pixel,
    // where the frame is drawn.
    EXPECT_EQ(QColor(box.pixel(0, box.height() / 2)), QColor(164, 185, 127));
    EXPECT_EQ(QColor(box.pixel(box.width() / 2, 0)), QColor(164, 185, 127));
    // The style also sets the window's background colour, not only the frames of the controls.
    EXPECT_EQ(Widget("TestMain")->palette().color(QPalette::Window), QColor(236, 233, 216));
}
