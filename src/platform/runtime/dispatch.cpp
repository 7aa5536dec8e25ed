/*
 * Counts how deeply handlers are nested, so that a handler raised by another handler's action
 * leaves the commit and the pending unloads to the outermost one.
 */
#include "platform/runtime/dispatch.h"

#include "platform/tabledb/tabledb.h"

namespace {
int handlerDepth = 0;
}

void DispatchHandler(const std::function<void()>& run) {
    ++handlerDepth;
    run();
    --handlerDepth;
    if (handlerDepth == 0) {
        CommitAllDatabases();
        RunPendingUnloads();
    }
}

bool InsideHandler() {
    return handlerDepth > 0;
}

NestedLoopScope::NestedLoopScope() : savedDepth_(handlerDepth) {
    // With the depth at zero, a handler run by the nested loop is outermost again.
    handlerDepth = 0;
}

NestedLoopScope::~NestedLoopScope() {
    handlerDepth = savedDepth_;
}

void BindingRelay::fire0() {
    DispatchHandler([this] { std::get<PlainHandler>(handler_)(); });
}

void BindingRelay::fire2(int a, int b) {
    DispatchHandler([&] { std::get<KeyHandler>(handler_)(a, b); });
}

void BindingRelay::fire3(int a, int b, int c) {
    DispatchHandler([&] { std::get<MouseHandler>(handler_)(a, b, c); });
}
