#include "platform/text/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<FatalErrorHandler> g_handler{nullptr};
std::atomic<bool> g_reporting{false};
}  // namespace

void SetFatalErrorHandler(FatalErrorHandler handler) {
    g_handler.store(handler);
}

void FatalError(const std::string& message) {
    // A fault inside the handler itself ends the process at once instead of recursing.
    if (!g_reporting.exchange(true)) {
        if (FatalErrorHandler handler = g_handler.load()) {
            handler(message);
        } else {
            std::fputs("致命错误: ", stderr);
            std::fwrite(message.data(), 1, message.size(), stderr);
            std::fputc('\n', stderr);
        }
    }
    std::fflush(stderr);
    std::_Exit(-1);
}
