#pragma once
// Finding the widgets of loaded windows by name, and letting queued events run.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <string>

#include "platform/runtime/widget_lookup.h"

template <class T = QWidget>
T* Widget(const std::string& window, const std::string& name = "") {
    return ControlAs<T>(Control{window, name});
}

// Runs the event loop until the condition holds or the time is up; returns the condition.
template <class Condition>
bool WaitUntil(Condition condition, int milliseconds = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
