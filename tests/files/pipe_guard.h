#pragma once
// Runs a file operation that must not wait on a named pipe.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

// Runs call on a thread of its own and returns its result. A call still waiting after five
// seconds fails the test and is then released by opening the pipe for writing once.
template <class Call>
auto ReturnsWithoutWaitingOn(const std::string& pipe, Call call) {
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "waited on the named pipe " << pipe;
        const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
    }
    return result.get();
}
