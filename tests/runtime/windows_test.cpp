// Loading windows: Created before showing, activation of a loaded window, owned and modal windows,
// unloading and QueryClose, message boxes.

#include <QBitmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/controls/buttons.h"
#include "platform/controls/edit_box.h"
#include "platform/picture/picture.h"
#include "platform/runtime/form_window.h"
#include "support/recording_responder.h"
#include "support/widgets.h"
#include "test_windows.h"

using ::testing::ElementsAre;

using WindowsTest = RuntimeTest;

namespace {

void ClickKey(const std::string& window, const std::string& key) {
    QTest::mouseClick(Widget(window, key), Qt::LeftButton);
}

// Runs the steps once the nested loop of a modal window is running.
void WhileModal(std::function<void()> steps) {
    QTimer::singleShot(0, [steps] {
        ASSERT_TRUE(WaitUntil([] { return IsWindowLoaded("TestModal"); }));
        steps();
    });
}

}  // namespace

TEST_F(WindowsTest, CreatedRunsBeforeTheWindowShows) {
    UnloadWindow("TestMain");
    ASSERT_TRUE(WaitUntil([] { return !IsWindowLoaded("TestMain"); }));
    events.Clear();
    ASSERT_TRUE(LoadWindow("TestMain", "", false));
    EXPECT_THAT(events.entries, ElementsAre("Created"));
    EXPECT_FALSE(events.mainVisibleInCreated);
    EXPECT_TRUE(Widget("TestMain")->isVisible());
}

TEST_F(WindowsTest, LoadingALoadedWindowActivatesItWithoutCreatedAgain) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    SetContent({"TestOwned", "编辑框1"}, "typed");
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    EXPECT_EQ(events.ownedCreated, 1);
    EXPECT_EQ(GetContent({"TestOwned", "编辑框1"}), "typed");
    EXPECT_TRUE(Widget("TestOwned")->isVisible());
}

TEST_F(WindowsTest, OwnedWindowStaysInFrontOfItsOwnerAndClosesWithIt) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    QWidget* owned = Widget("TestOwned");
    EXPECT_TRUE(owned->isWindow());
    EXPECT_EQ(owned->parentWidget(), Widget("TestMain"));
    Widget("TestMain")->close();
    ASSERT_TRUE(WaitUntil([] { return !IsWindowLoaded("TestOwned"); }));
    EXPECT_FALSE(IsWindowLoaded("TestMain"));
    EXPECT_EQ(events.queryCloseCalls, 0);
}

TEST_F(WindowsTest, ModalWindowBlocksInputOfTheOthersButNotTheirTimersOrOwnedWindows) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    int ticksBefore = 0;
    WhileModal([&] {
        events.entries.push_back("in modal loop");
        ticksBefore = events.ticks;
        ClickKey("TestMain", "按钮1");  // blocked
        QTest::keyClicks(Widget("TestMain", "编辑框1"), "7");
        QTest::mouseClick(Widget("TestMain", "单选框2"), Qt::LeftButton);
        ClickKey("TestOwned", "按钮1");  // the owned window stays usable
        EXPECT_TRUE(WaitUntil([&] { return events.ticks >= ticksBefore + 2; }));
        ClickKey("TestModal", "按钮1");  // closes the modal window
    });
    ClickKey("TestMain", "按钮2");
    EXPECT_THAT(events.entries, ElementsAre("modal opens", "in modal loop", "Click:owned",
                                            "after unload, loaded=1", "modal returned"));
    EXPECT_FALSE(IsWindowLoaded("TestModal"));
    EXPECT_TRUE(IsChecked({"TestMain", "单选框1"}));
    EXPECT_EQ(GetContent(kEdit), "在这里\r\n输入");
    // Usable again once the modal window is gone.
    events.entries.clear();
    ClickKey("TestMain", "按钮1");
    EXPECT_THAT(events.entries, ElementsAre("Click:按钮1"));
}

TEST_F(WindowsTest, QueryCloseFalseKeepsTheWindowOpenAndNoValueLetsItClose) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    events.queryCloseAnswer = false;
    EXPECT_FALSE(Widget("TestOwned")->close());
    EXPECT_TRUE(IsWindowLoaded("TestOwned"));
    events.queryCloseAnswer.reset();
    EXPECT_TRUE(Widget("TestOwned")->close());
    EXPECT_FALSE(IsWindowLoaded("TestOwned"));
    EXPECT_EQ(events.queryCloseCalls, 2);
}

TEST_F(WindowsTest, UnloadWindowClosesWithoutQueryClose) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    events.queryCloseAnswer = false;
    UnloadWindow("TestOwned");
    EXPECT_FALSE(IsWindowLoaded("TestOwned"));
    EXPECT_EQ(events.queryCloseCalls, 0);
    // It can be loaded again, from its template.
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    EXPECT_EQ(events.ownedCreated, 2);
    EXPECT_EQ(GetContent({"TestOwned", "编辑框1"}), "");
}

TEST_F(WindowsTest, WindowsOpenCentredOnTheScreen) {
    const QRect screen = Widget("TestMain")->screen()->availableGeometry();
    const QRect frame = Widget("TestMain")->frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 20);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 40);
}

TEST_F(WindowsTest, WindowPositionIsItsScreenPosition) {
    const Control window{"TestMain", ""};
    SetLeft(window, 120);
    SetTop(window, 80);
    EXPECT_EQ(GetLeft(window), 120);
    EXPECT_EQ(GetTop(window), 80);
    EXPECT_EQ(Widget("TestMain")->frameGeometry().topLeft(), QPoint(120, 80));
}

// Controls are remembered once found; each name must still lead to the control of its own
// window, also when more controls are in use than are remembered.
TEST_F(WindowsTest, EachControlIsFoundInItsOwnWindowWhateverWasFoundBefore) {
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    const std::vector<Control> controls = {
        {"TestMain", "编辑框1"}, {"TestOwned", "编辑框1"}, {"TestMain", "按钮1"},
        {"TestOwned", "按钮1"},  {"TestMain", "标签1"},    {"TestMain", "图片框1"},
        {"TestMain", "编辑框2"}, {"TestOwned", ""},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Control& control : controls) {
            SCOPED_TRACE(control.window + "." + control.name);
            QWidget* widget = FindControlWidget(control);
            EXPECT_EQ(widget->window(), Widget(control.window));
            if (!control.name.empty()) {
                EXPECT_EQ(widget->objectName().toStdString(), control.name);
            }
        }
    }
}

// A window closed by the program is deleted later; loaded again at once, its controls are the new
// window's, never those of the closed one that still exists: its events are bound to them too.
TEST_F(WindowsTest, ControlsOfAWindowLoadedAgainAreTheNewWindows) {
    const Control edit{"TestOwned", "编辑框1"};
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    QPointer<QWidget> oldEdit = FindControlWidget(edit);
    QPointer<QWidget> oldKey = FindControlWidget({"TestOwned", "按钮1"});
    ASSERT_TRUE(UnloadWindow("TestOwned"));
    EXPECT_FALSE(IsWindowLoaded("TestOwned"));
    ASSERT_TRUE(LoadWindow("TestOwned", "TestMain", false));
    ASSERT_FALSE(oldEdit.isNull());  // not deleted yet

    QWidget* found = FindControlWidget(edit);
    EXPECT_NE(found, oldEdit.data());
    EXPECT_EQ(found->window(), Widget("TestOwned"));
    events.entries.clear();
    ClickKey("TestOwned", "按钮1");
    EXPECT_NE(Widget("TestOwned", "按钮1"), oldKey.data());
    EXPECT_THAT(events.entries, ElementsAre("Click:owned"));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldEdit.isNull());
    EXPECT_EQ(FindControlWidget(edit), found);
}

// The shape keeps exactly the pixels whose colour differs from the transparent one, as a mask
// image made from that colour would. A colour taken from inside the picture cuts it into many
// pieces a row; the balloon icon has pixels that are partly transparent.
TEST_F(WindowsTest, WindowShapeIsEveryPixelNotOfTheTransparentColour) {
    struct ShapeCase {
        const char* picture;
        QPoint colourAt;  // where the transparent colour is taken
    };
    for (const ShapeCase& c :
         {ShapeCase{"CalculatorBackground", {0, 0}}, ShapeCase{"CalculatorBackground", {187, 266}},
          ShapeCase{"DigitKeyFace", {24, 24}}, ShapeCase{"BalloonIcon", {8, 7}},
          ShapeCase{"BalloonIcon", {0, 0}}}) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.colourAt.x()) + "," +
                     std::to_string(c.colourAt.y()));
        const QImage picture = NamedPicture(c.picture).convertToFormat(QImage::Format_RGB32);
        const QRgb colour = picture.pixel(c.colourAt);
        const QRegion expected(
            QBitmap::fromImage(picture.createMaskFromColor(colour, Qt::MaskInColor)));
        ASSERT_TRUE(SetWindowShape("TestMain", c.picture,
                                   Rgb(qRed(colour), qGreen(colour), qBlue(colour))));
        const QRegion shape = Widget("TestMain")->mask();
        EXPECT_TRUE((shape ^ expected).isEmpty());
        EXPECT_FALSE(shape.contains(c.colourAt));
        EXPECT_GT(shape.rectCount(), 0);
    }
}

TEST_F(WindowsTest, MessageBoxGoesThroughTheResponderWithTheDefaultCaption) {
    RecordingResponder responder;
    SetDialogResponder(&responder);
    ShowMessageBox("文件保存失败！ . . .   ");
    ShowMessageBox("x", 0, "标题");
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, "文件保存失败！ . . .   ");
    EXPECT_EQ(responder.messages[0].caption, "信息：");
    EXPECT_EQ(responder.messages[1].caption, "标题");
}

TEST_F(WindowsTest, FocusGoesToTheControlGiven) {
    GiveFocus(kLineEdit);
    ASSERT_TRUE(WaitUntil([] { return GetFocusControl().name == "编辑框2"; }));
    EXPECT_EQ(GetFocusControl().window, "TestMain");
}

TEST(TimeTest, YearOfAMomentIsItsLocalCalendarYear) {
    EXPECT_EQ(GetYear(1700000000), 2023);  // mid-November 2023 in every time zone
    EXPECT_GE(GetYear(GetNow()), 2024);
}
