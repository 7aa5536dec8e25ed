// What assistive technology sees of the controls: radio boxes as radio buttons whose toggle
// action moves the check like a click, and balloons as tool tips that carry their text and
// show nothing of their fill outside their outline.

#include <QAccessible>
#include <QTest>

#include "platform/controls/balloon_tip.h"
#include "support/widgets.h"
#include "test_windows.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr);
    return iface;
}

std::vector<QString> ActionNames(QAccessibleInterface* iface) {
    const QStringList names = iface->actionInterface()->actionNames();
    return {names.begin(), names.end()};
}

std::string Radios() {
    std::string states;
    for (const char* name : {"单选框1", "单选框2", "单选框3"}) {
        states += IsChecked({"TestMain", name}) ? '1' : '0';
    }
    return states;
}

}  // namespace

using AccessibilityTest = RuntimeTest;

TEST_F(AccessibilityTest, RadioBoxIsARadioButtonWhoseToggleActsAsAClick) {
    QWidget* second = Widget("TestMain", "单选框2");
    QAccessibleInterface* iface = Accessible(second);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::RadioButton);
    EXPECT_EQ(iface->text(QAccessible::Name), "乙");
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    ASSERT_NE(iface->actionInterface(), nullptr);
    EXPECT_THAT(ActionNames(iface), Contains(QAccessibleActionInterface::toggleAction()));

    // The check moves before the handler runs; toggling the checked box leaves it checked.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_THAT(events.entries, ElementsAre("Click:2:010", "Click:2:010"));
    EXPECT_TRUE(iface->state().checked);
    EXPECT_EQ(Radios(), "010");

    // The space bar is a click too.
    events.entries.clear();
    QWidget* third = Widget("TestMain", "单选框3");
    third->setFocus();
    QTest::keyClick(third, Qt::Key_Space);
    EXPECT_THAT(events.entries, ElementsAre("Click:3:001"));

    // A disabled box offers no toggle, and toggling it anyway changes nothing.
    events.entries.clear();
    second->setEnabled(false);
    EXPECT_THAT(ActionNames(iface), Not(Contains(QAccessibleActionInterface::toggleAction())));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_FALSE(IsChecked({"TestMain", "单选框2"}));
}

TEST_F(AccessibilityTest, BalloonIsAToolTipThatCarriesItsText) {
    for (const char* text : {" 请在这里输入个人所得收入! . . . ", "说明\r\n第二行"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(PopBalloon(kBalloon, 400, 300, text, 0));
        QWidget* popup = Widget<BalloonTip>("TestMain", "气球1")->popupWindow();
        QAccessibleInterface* iface = Accessible(popup);
        ASSERT_NE(iface, nullptr);
        const QString shown = QString::fromStdString(text).replace("\r\n", "\n");
        EXPECT_EQ(iface->role(), QAccessible::ToolTip);
        EXPECT_EQ(iface->text(QAccessible::Name), shown);
        EXPECT_EQ(iface->text(QAccessible::Description), shown);
    }
}

// Every pixel on the edge of the balloon's mask is a pixel of its outline: no fill shows outside
// the rounded corners or beside the pointer, whether the pointer is below the body or above it.
TEST_F(AccessibilityTest, BalloonIsMaskedByItsOutline) {
    for (int direction : {11, 0}) {
        SCOPED_TRACE(direction);
        SetBalloonDirection(kBalloon, direction);
        ASSERT_TRUE(PopBalloon(kBalloon, 400, 300, " 输入的数值过大! . . . ", 0));
        QWidget* popup = Widget<BalloonTip>("TestMain", "气球1")->popupWindow();
        const QRegion mask = popup->mask();
        const QImage drawn = popup->grab().toImage();
        ASSERT_EQ(drawn.size(), popup->size());
        const int w = drawn.width(), h = drawn.height();
        for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1)}) {
            EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
        }
        EXPECT_TRUE(mask.contains(QPoint(400, 300) - popup->geometry().topLeft()));  // the tip
        const QColor outline(118, 118, 118);
        int edgePixels = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!mask.contains(QPoint(x, y))) continue;
                const bool edge =
                    !mask.contains(QPoint(x - 1, y)) || !mask.contains(QPoint(x + 1, y)) ||
                    !mask.contains(QPoint(x, y - 1)) || !mask.contains(QPoint(x, y + 1));
                if (!edge) continue;
                ++edgePixels;
                ASSERT_EQ(QColor(drawn.pixel(x, y)), outline) << "at " << x << "," << y;
            }
        }
        EXPECT_GT(edgePixels, 2 * (w + h) - 100);
    }
}
