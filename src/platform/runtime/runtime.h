#pragma once
// The window runtime as the system code sees it (no Qt types).
//
// Start-up: ProgramStart calls InitRuntime with the program's window templates, registers its exit
// routine, loads the start window and runs the message loop. Each window is a template (a Qt
// Designer form compiled into the program) with a table of event bindings: control name, event
// name, handler. The runtime connects them when it creates the window. An empty control name
// stands for the window itself, whose events are "Created" (before the window is first shown) and
// "QueryClose" (the user closes it; a handler returning false keeps it open).
//
// Control events and their handler types:
//   Click, TextChanged, Tick, CellEdited, Selected      void ()
//   KeyDown, KeyUp (keyCode, shift)                      void (int, int)
//   LeftDown, LeftUp, RightDown (x, y, keyState)         void (int, int, int)
//   QueryClose                                           std::optional<bool> ()
// Key codes are Windows virtual-key codes ('0'..'9' 48-57, 'A'..'Z' 65-90, numeric keypad digits
// 96-105); shift is 1 Shift + 2 Ctrl + 4 Alt; keyState is 1 left button + 2 right button +
// 4 Shift + 8 Ctrl; mouse positions are in the control's client pixels.
//
// After every handler that an event loop dispatched, the runtime commits every open table
// database (CommitAllDatabases), so one user action lands whole.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/control.h"

using PlainHandler = void (*)();
using KeyHandler = void (*)(int keyCode, int shift);
using MouseHandler = void (*)(int x, int y, int keyState);
using QueryCloseHandler = std::optional<bool> (*)();
using EventHandler = std::variant<PlainHandler, KeyHandler, MouseHandler, QueryCloseHandler>;

struct EventBinding {
    std::string control;  // empty: the window itself
    std::string event;
    EventHandler handler;
};

struct WindowTemplate {
    std::string name;  // "CalculatorWindow"; also the base name of its form, forms/<name>.ui
    std::vector<EventBinding> bindings;
};

// Sets the runtime up: the program folder becomes the folder of the executable (unless a test has
// set one), the fatal-error box is installed, the font 宋体 is mapped to an installed Song face and
// the templates become known. No window exists yet.
void InitRuntime(const std::vector<WindowTemplate>& templates);

using ExitRoutine = void (*)();
// The routine runs once, in the runtime's clean-up at the end of the program (the routine
// registered last runs first).
void RegisterExitRoutine(ExitRoutine routine);

// Creates, prepares (Created) and shows the start window; a failure is the fatal error
// "载入启动窗口失败".
bool LoadStartWindow(const std::string& window);

// Delivers events until no window of the program is left.
void RunMessageLoop();

// Creates the window from its template, runs its Created handler and shows it, centred on the
// screen. With an owner window the new one stays in front of its owner and closes with it. Modal:
// every other loaded window without an owner takes no input (its timers keep running, the windows
// it owns stay usable) until the new window closes, and the call returns only then. A window that
// is already loaded is activated and brought to the front instead (Created does not run again).
bool LoadWindow(const std::string& window, const std::string& owner, bool modal);

// Closes the window as soon as the running handler has returned (at once outside a handler);
// QueryClose is not raised.
bool UnloadWindow(const std::string& window);
bool IsWindowLoaded(const std::string& window);

// Ends the program at once: the runtime's clean-up (exit routines, every table database closed),
// then the process exits with the code.
[[noreturn]] void EndProgram(int exitCode);

// An OK box with the text, modal to the program's windows; returns when the user closes it.
inline constexpr const char* kDefaultMessageCaption = "信息：";
void ShowMessageBox(const std::string& text, int flags = 0,
                    const std::string& caption = kDefaultMessageCaption);

void GiveFocus(const Control& control);
// The control that has the keyboard focus; empty names when none of the program's has it.
Control GetFocusControl();

// Shapes the window by the picture: only the picture's pixels that differ from the transparent
// colour (0xBBGGRR) stay part of the window.
bool SetWindowShape(const std::string& window, const std::string& pictureName,
                    std::uint32_t transparentColour);

// Repaints the window or control at once.
void RedrawUnit(const Control& unit);

// Scheme 2: the light olive-green style for every standard control of the program.
void SetVisualStyle(int scheme);

// The present moment (seconds since 1970) and its local calendar year.
std::int64_t GetNow();
int GetYear(std::int64_t moment);

// Runs at the end of the program when ProgramStart has returned: the runtime's clean-up. Called by
// main(); returns the process exit code.
int RunProgram(int (*programStart)());
