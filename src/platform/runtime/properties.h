#pragma once
// Properties of the controls of loaded windows, as the handlers read and write them (no Qt types).
// Every function takes a Control{window, name}; a window that is not loaded, a control it lacks or
// a property the control does not have is a fatal error. Texts are UTF-8; a line break in a text
// property is CR LF. Positions and lengths in texts count GBK bytes. Pictures are addressed by name
// ("WagesLampOn"); colours are 0xBBGGRR as Rgb() builds them.
//
//   window        BackPicture, left, top (screen pixels of its frame)
//   label         Caption
//   edit box      Content (every write raises TextChanged once, at once, also when unchanged),
//                 SelectionStart, SelectionLength, Alignment, TextColor, MultiLine, FontSize
//   key button    Caption, 通常图片 (SetNormalPicture)
//   picture button NormalPicture, disable
//   picture box   Picture
//   radio box     Caption, Checked (a write raises no Click)
//   balloon tip   BalloonDirection, PopBalloon
//   every control left, top (pixels in its parent), visible, disable

#include <cstdint>
#include <string>

#include "platform/runtime/control.h"

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r & 0xff) | (static_cast<std::uint32_t>(g & 0xff) << 8) |
           (static_cast<std::uint32_t>(b & 0xff) << 16);
}

// Content of an edit box.
std::string GetContent(const Control& control);
void SetContent(const Control& control, const std::string& text);

// Caption of a label, key button or radio box.
std::string GetCaption(const Control& control);
void SetCaption(const Control& control, const std::string& text);

// Checked of a radio box.
bool IsChecked(const Control& control);
void SetChecked(const Control& control, bool checked);

// The normal picture of a key button (通常图片) or a picture button (NormalPicture).
void SetNormalPicture(const Control& control, const std::string& pictureName);
std::string GetNormalPicture(const Control& control);

// Picture of a picture box.
void SetPicture(const Control& control, const std::string& pictureName);
std::string GetPicture(const Control& control);

// Background picture of a window.
void SetBackPicture(const Control& window, const std::string& pictureName);
std::string GetBackPicture(const Control& window);

// left and top: a window's screen position, a control's position in its parent.
int GetLeft(const Control& control);
void SetLeft(const Control& control, int left);
int GetTop(const Control& control);
void SetTop(const Control& control, int top);
int GetWidth(const Control& control);
int GetHeight(const Control& control);

bool IsVisible(const Control& control);
void SetVisible(const Control& control, bool visible);
bool IsDisabled(const Control& control);
void SetDisable(const Control& control, bool disabled);

// Byte-based selection of an edit box. Writing SelectionStart puts the caret there (at the end when
// the text is shorter) and selects nothing.
int GetSelectionStart(const Control& control);
void SetSelectionStart(const Control& control, int start);
int GetSelectionLength(const Control& control);
// Selects length bytes from start on (both clipped to the text, widened to whole characters).
void SetSelection(const Control& control, int start, int length);

// Edit box look. Alignment: 2 right, 3 centred, any other value left. FontSize in pixels.
void SetAlignment(const Control& control, int alignment);
int GetAlignment(const Control& control);
void SetTextColor(const Control& control, std::uint32_t colour);
std::uint32_t GetTextColor(const Control& control);
void SetMultiLine(const Control& control, bool multiLine);
bool IsMultiLine(const Control& control);
void SetFontSize(const Control& control, int pixels);
int GetFontSize(const Control& control);

// Balloon tip. Direction 11: the balloon lies above its point and extends to the left of it.
void SetBalloonDirection(const Control& balloon, int direction);
int GetBalloonDirection(const Control& balloon);
// Shows the text (CR LF line breaks) at the screen point, with the balloon's picture number icon;
// no time-out; replaces an earlier pop-up of the same balloon. It goes away when the user clicks.
bool PopBalloon(const Control& balloon, int x, int y, const std::string& text, int icon);

// What a balloon last showed, and whether it is showing now.
struct BalloonState {
    std::string text;
    int x = 0;
    int y = 0;
    int icon = 0;
    bool visible = false;
};
BalloonState GetBalloonState(const Control& balloon);
void HideBalloon(const Control& balloon);
