/*
 * Turns the user's actions on the calculator window into mouse and key events of QTest, and reads
 * back what the window shows. Press splits its text into tokens and passes them through ClickKey
 * and the key table to Click, which finds the control by name. Typing goes to the income box
 * instead, without the keypad. The window must already exist, as the widgets are looked up at each
 * call.
 */
#include "calculator_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <map>
#include <sstream>

#include "platform/controls/balloon_tip.h"
#include "support/widgets.h"

namespace {

const std::map<std::string, std::string> kKeyNames = {
    {"0", "按钮零"},      {"1", "按钮一"},   {"2", "按钮二"},    {"3", "按钮三"},
    {"4", "按钮四"},      {"5", "按钮五"},   {"6", "按钮六"},    {"7", "按钮七"},
    {"8", "按钮八"},      {"9", "按钮九"},   {"00", "按钮零零"}, {".", "按钮小数点"},
    {"+", "按钮加号"},    {"-", "按钮减号"}, {"*", "按钮乘号"},  {"/", "按钮除号"},
    {"%", "按钮百分号"},  {"=", "按钮等号"}, {"C", "按钮清除"},  {"<", "按钮删除"},
    {"计算", "按钮计算"},
};

void ClickKey(const std::string& token) {
    const auto key = kKeyNames.find(token);
    // Ends this one key only; Press goes on with the keys that follow.
    ASSERT_NE(key, kKeyNames.end()) << token;
    Click(key->second);
}

}  // namespace

void Click(const std::string& control) {
    QTest::mouseClick(Widget("CalculatorWindow", control), Qt::LeftButton);
}

void Press(const std::string& keys) {
    std::istringstream tokens(keys);
    std::string token;
    while (tokens >> token) {
        // "12.5" becomes the keys 1, 2, point and 5. "00" is left out because it has a key of its
        // own and would otherwise click zero twice.
        const bool number = token != "00" && token.find_first_not_of("0123456789.") == token.npos;
        if (!number) {
            ClickKey(token);
            continue;
        }
        for (char digit : token) ClickKey(std::string(1, digit));
    }
}

void ClickBox() {
    // A scroll area receives its mouse events through the viewport, so the click goes there.
    QTest::mouseClick(Widget<QAbstractScrollArea>("CalculatorWindow", "编辑框1")->viewport(),
                      Qt::LeftButton);
}

void Type(const QString& text) {
    QTest::keyClicks(Widget("CalculatorWindow", "编辑框1"), text);
}

void TypeKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Widget("CalculatorWindow", "编辑框1"), static_cast<Qt::Key>(qtKey), modifiers);
}

std::string BoxText() {
    return GetContent(kBox);
}

std::string DisplayText() {
    return GetCaption(kDisplay);
}

BalloonState Balloon() {
    return GetBalloonState(kBalloon);
}

void ExpectBalloonPointsAt(int x, int y) {
    const QWidget* popup = Widget<BalloonTip>("CalculatorWindow", "气球提示框1")->popupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    const QRect frame = popup->geometry();
    EXPECT_EQ(frame.bottom(), y);
    // The point must lie in the right quarter of the balloon: with 301 pixels to its left and 99
    // to its right, 301 > 297 holds.
    EXPECT_GT(x - frame.left(), 3 * (frame.right() - x));
    // The window is shaped: the point itself must be one of the pixels it shows.
    EXPECT_TRUE(popup->mask().contains(QPoint(x, y) - frame.topLeft()));
}

std::string Picture(const std::string& pictureButton) {
    return GetNormalPicture({"CalculatorWindow", pictureButton});
}
