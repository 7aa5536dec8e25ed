#pragma once
// The Qt widget behind a Control, for the platform layer only.

#include <QWidget>

#include "platform/runtime/control.h"
#include "platform/text/fatal.h"

// The widget of a loaded window's control (the window's own widget for an empty name).
// A window that is not loaded or a control it lacks is a fatal error.
QWidget* FindControlWidget(const Control& control);

// The widget of the control as an object of the type (nullptr when it is none); the answer is
// remembered with the control, as the handlers ask the same of one control many times over.
QObject* FindControlAs(const Control& control, const QMetaObject& type);

template <class T>
T* ControlAs(const Control& control) {
    QObject* widget = FindControlAs(control, T::staticMetaObject);
    if (!widget) {
        FatalError("控件类型不符: " + control.window + "." + control.name);
    }
    return static_cast<T*>(widget);
}
