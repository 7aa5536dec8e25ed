#pragma once
// The Qt widget behind a Control, for the platform layer only.

#include <QWidget>

#include "platform/runtime/control.h"
#include "platform/text/fatal.h"

// The widget of a loaded window's control (the window's own widget for an empty name).
// A window that is not loaded or a control it lacks is a fatal error.
QWidget* FindControlWidget(const Control& control);

template <class T>
T* ControlAs(const Control& control) {
    T* widget = qobject_cast<T*>(FindControlWidget(control));
    if (!widget) {
        FatalError("控件类型不符: " + control.window + "." + control.name);
    }
    return widget;
}
