/*
 * Translates the handlers' property calls into calls on Qt widgets. The public functions look
 * their widget up anew by window and control name and keep no state of their own; the values live
 * in the widgets. Where one widget class has the property, ControlAs gives the typed widget; where
 * several share it, the function tries each class in turn and ends in NoSuchProperty. Strings and
 * colours are converted at this border, so no Qt type reaches the callers.
 */
#include "platform/runtime/properties.h"

#include "platform/controls/balloon_tip.h"
#include "platform/controls/buttons.h"
#include "platform/controls/edit_box.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/radio_box.h"
#include "platform/controls/text_label.h"
#include "platform/runtime/form_window.h"
#include "platform/runtime/widget_lookup.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}

QColor ToQColor(std::uint32_t colour) {
    // Red sits in the lowest byte: 0x0080FF gives red 255, green 128, blue 0. Bits above the low
    // 24 are dropped.
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

std::uint32_t FromQColor(const QColor& colour) {
    // Packs the bytes in the order ToQColor unpacks them; alpha has no place in the result.
    return Rgb(colour.red(), colour.green(), colour.blue());
}

// Being noreturn, it lets the value-returning callers end with this call instead of a return.
[[noreturn]] void NoSuchProperty(const Control& control, const char* property) {
    FatalError(std::string("控件没有此属性: ") + control.window + "." + control.name + "." +
               property);
}

}  // namespace

std::string GetContent(const Control& control) {
    return S(ControlAs<EditBox>(control)->content());
}

void SetContent(const Control& control, const std::string& text) {
    ControlAs<EditBox>(control)->setContent(Q(text));
}

std::string GetCaption(const Control& control) {
    QWidget* widget = FindControlWidget(control);
    // qobject_cast gives null for a widget of another class, so the first match decides and a
    // control that fits none falls through to the fatal error.
    if (auto* label = qobject_cast<TextLabel*>(widget)) return S(label->caption());
    if (auto* key = qobject_cast<KeyButton*>(widget)) return S(key->caption());
    if (auto* radio = qobject_cast<RadioBox*>(widget)) return S(radio->text());
    NoSuchProperty(control, "Caption");
}

void SetCaption(const Control& control, const std::string& text) {
    QWidget* widget = FindControlWidget(control);
    // Returning the void call leaves the function here; without the return a successful write
    // would run on to NoSuchProperty.
    if (auto* label = qobject_cast<TextLabel*>(widget)) return label->setCaption(Q(text));
    if (auto* key = qobject_cast<KeyButton*>(widget)) return key->setCaption(Q(text));
    if (auto* radio = qobject_cast<RadioBox*>(widget)) return radio->setCaption(Q(text));
    NoSuchProperty(control, "Caption");
}

bool IsChecked(const Control& control) {
    return ControlAs<RadioBox>(control)->isChecked();
}

void SetChecked(const Control& control, bool checked) {
    ControlAs<RadioBox>(control)->setChecked(checked);
}

void SetNormalPicture(const Control& control, const std::string& pictureName) {
    QWidget* widget = FindControlWidget(control);
    if (auto* key = qobject_cast<KeyButton*>(widget)) return key->setNormalPicture(Q(pictureName));
    if (auto* button = qobject_cast<PictureButton*>(widget)) {
        return button->setNormalPicture(Q(pictureName));
    }
    NoSuchProperty(control, "NormalPicture");
}

std::string GetNormalPicture(const Control& control) {
    QWidget* widget = FindControlWidget(control);
    if (auto* key = qobject_cast<KeyButton*>(widget)) return S(key->normalPicture());
    if (auto* button = qobject_cast<PictureButton*>(widget)) return S(button->normalPicture());
    NoSuchProperty(control, "NormalPicture");
}

void SetPicture(const Control& control, const std::string& pictureName) {
    ControlAs<PictureBox>(control)->setPicture(Q(pictureName));
}

std::string GetPicture(const Control& control) {
    return S(ControlAs<PictureBox>(control)->picture());
}

void SetBackPicture(const Control& window, const std::string& pictureName) {
    // Expects a Control with an empty name, which stands for the window itself.
    ControlAs<FormWindow>(window)->setBackPicture(Q(pictureName));
}

std::string GetBackPicture(const Control& window) {
    return S(ControlAs<FormWindow>(window)->backPicture());
}

int GetLeft(const Control& control) {
    QWidget* widget = FindControlWidget(control);
    return widget->isWindow() ? widget->frameGeometry().x() : widget->x();
}

void SetLeft(const Control& control, int left) {
    QWidget* widget = FindControlWidget(control);
    // move takes both coordinates, so the present top is read and passed along unchanged. For a
    // window, move places the corner of the frame, hence the frame's y: the y of geometry(), which
    // leaves out the title bar, would push the window down on each call.
    widget->move(left, widget->isWindow() ? widget->frameGeometry().y() : widget->y());
}

int GetTop(const Control& control) {
    QWidget* widget = FindControlWidget(control);
    return widget->isWindow() ? widget->frameGeometry().y() : widget->y();
}

void SetTop(const Control& control, int top) {
    QWidget* widget = FindControlWidget(control);
    widget->move(widget->isWindow() ? widget->frameGeometry().x() : widget->x(), top);
}

int GetWidth(const Control& control) {
    // The size leaves out the window frame, unlike GetLeft and GetTop, so left plus width of a
    // framed window falls short of its right frame edge.
    return FindControlWidget(control)->width();
}
int GetHeight(const Control& control) {
    return FindControlWidget(control)->height();
}

bool IsVisible(const Control& control) {
    // A control counts as visible when it is not hidden itself, whether or not its window shows.
    return !FindControlWidget(control)->isHidden();
}

void SetVisible(const Control& control, bool visible) {
    FindControlWidget(control)->setVisible(visible);
}

bool IsDisabled(const Control& control) {
    // isEnabled takes in the parents as well: a control in a disabled window reads as disabled
    // even if SetDisable was never called on it.
    return !FindControlWidget(control)->isEnabled();
}

void SetDisable(const Control& control, bool disabled) {
    FindControlWidget(control)->setEnabled(!disabled);
}

int GetSelectionStart(const Control& control) {
    // Counts GBK bytes, not QString indexes: a Chinese character takes two, so a selection
    // starting after "按钮" has start 4.
    return ControlAs<EditBox>(control)->selectionStartBytes();
}

void SetSelectionStart(const Control& control, int start) {
    ControlAs<EditBox>(control)->setSelectionStartBytes(start);
}

int GetSelectionLength(const Control& control) {
    return ControlAs<EditBox>(control)->selectionLengthBytes();
}

void SetSelection(const Control& control, int start, int length) {
    ControlAs<EditBox>(control)->setSelectionBytes(start, length);
}

void SetAlignment(const Control& control, int alignment) {
    ControlAs<EditBox>(control)->setAlignmentCode(alignment);
}

int GetAlignment(const Control& control) {
    return ControlAs<EditBox>(control)->alignmentCode();
}

void SetTextColor(const Control& control, std::uint32_t colour) {
    ControlAs<EditBox>(control)->setForeColor(ToQColor(colour));
}

std::uint32_t GetTextColor(const Control& control) {
    return FromQColor(ControlAs<EditBox>(control)->foreColor());
}

void SetMultiLine(const Control& control, bool multiLine) {
    ControlAs<EditBox>(control)->setMultiLine(multiLine);
}

bool IsMultiLine(const Control& control) {
    return ControlAs<EditBox>(control)->isMultiLine();
}

void SetFontSize(const Control& control, int pixels) {
    ControlAs<EditBox>(control)->setFontPixelSize(pixels);
}

int GetFontSize(const Control& control) {
    return ControlAs<EditBox>(control)->fontPixelSize();
}

void SetBalloonDirection(const Control& balloon, int direction) {
    ControlAs<BalloonTip>(balloon)->setDirection(direction);
}

int GetBalloonDirection(const Control& balloon) {
    return ControlAs<BalloonTip>(balloon)->direction();
}

bool PopBalloon(const Control& balloon, int x, int y, const std::string& text, int icon) {
    return ControlAs<BalloonTip>(balloon)->pop(QPoint(x, y), Q(text), icon);
}

BalloonState GetBalloonState(const Control& balloon) {
    const BalloonTip* tip = ControlAs<BalloonTip>(balloon);
    // The braces fill BalloonState by position, so this order must follow the struct's fields:
    // text, x, y, icon, visible.
    return {S(tip->lastText()), tip->lastPoint().x(), tip->lastPoint().y(), tip->lastIcon(),
            tip->isShowing()};
}

void HideBalloon(const Control& balloon) {
    ControlAs<BalloonTip>(balloon)->putAway();
}
