#pragma once
// The test windows (forms/Test*.ui) and handlers that record what they see.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"

struct EventLog {
    std::vector<std::string> entries;
    int ticks = 0;
    int ownedCreated = 0;
    bool mainVisibleInCreated = true;
    std::optional<bool> queryCloseAnswer;
    int queryCloseCalls = 0;
    std::function<void()> onPictureButton;  // what a click of 图形按钮1 does

    void Clear() { *this = EventLog{}; }
};

extern EventLog events;

// The templates of the three test windows with their bindings.
std::vector<WindowTemplate> TestTemplates();

// Loads TestMain fresh for each test and closes every test window afterwards.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline const Control kEdit{"TestMain", "编辑框1"};
inline const Control kLineEdit{"TestMain", "编辑框2"};
inline const Control kBalloon{"TestMain", "气球1"};
