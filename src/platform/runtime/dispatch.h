#pragma once
// How the runtime runs a handler: after the outermost handler of an event returns, every open
// table database is committed and windows unloaded meanwhile close. A nested event loop (a modal
// window, a message box) starts a new level, so the handlers it dispatches commit on their own.

#include <QObject>
#include <functional>

#include "platform/runtime/runtime.h"

void DispatchHandler(const std::function<void()>& run);
bool InsideHandler();

class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;

private:
    int savedDepth_;
};

// Connects one control signal to its handler; lives as a child of the control.
class BindingRelay : public QObject {
    Q_OBJECT

public:
    BindingRelay(EventHandler handler, QObject* parent) : QObject(parent), handler_(handler) {}

public slots:
    void fire0();
    void fire2(int a, int b);
    void fire3(int a, int b, int c);

private:
    EventHandler handler_;
};

// Called once the outermost handler has returned.
void RunPendingUnloads();
