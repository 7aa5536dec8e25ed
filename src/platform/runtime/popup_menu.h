#pragma once
// Pop-up menus of windows (a PopupMenu control with its MenuItem children).

#include "platform/runtime/control.h"

// Opens the menu 3 pixels to the right of and below the mouse pointer; after it closed, the
// chosen item raises its Selected event. Dismissing it does nothing.
void ShowPopupMenu(const Control& anchor, const Control& menu);
