/*
 * Checks that a fatal error prints its message and ends the process with exit code 255, whether
 * the default report runs, the installed handler returns, or the handler raises a second fatal
 * error.
 */
#include "platform/text/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void ReturningHandler(const std::string& message) {
    std::fprintf(stderr, "box shown: %s\n", message.c_str());
}

void ReentrantHandler(const std::string& message) {
    std::fprintf(stderr, "first: %s\n", message.c_str());
    FatalError("second");
}

TEST(FatalErrorDeathTest, DefaultReportGoesToStandardError) {
    EXPECT_EXIT(FatalError("载入启动窗口失败"), testing::ExitedWithCode(255),
                "致命错误: 载入启动窗口失败");
}

// A death test runs its statement in a child process, so the handler installed here stays out of
// the other tests.
TEST(FatalErrorDeathTest, ProcessEndsAfterAHandlerThatReturns) {
    EXPECT_EXIT(
        {
            SetFatalErrorHandler(ReturningHandler);
            FatalError("no such field");
        },
        testing::ExitedWithCode(255), "box shown: no such field");
}

TEST(FatalErrorDeathTest, FaultInsideTheHandlerDoesNotRecurse) {
    EXPECT_EXIT(
        {
            SetFatalErrorHandler(ReentrantHandler);
            FatalError("outer");
        },
        testing::ExitedWithCode(255), "first: outer");
}

}  // namespace
