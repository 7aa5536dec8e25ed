#pragma once
// Key codes and mouse states of control events, in the numbering the handlers use: Windows
// virtual-key codes, shift 1 Shift + 2 Ctrl + 4 Alt, mouse keyState 1 left + 2 right + 4 Shift +
// 8 Ctrl.

#include <QKeyEvent>
#include <QMouseEvent>

int VirtualKeyCode(const QKeyEvent* event);
int ShiftState(Qt::KeyboardModifiers modifiers);
int MouseKeyState(const QMouseEvent* event);
