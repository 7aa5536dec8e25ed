#pragma once
// A test fixture with the program started in a fresh program folder, its dialogs answered by a
// scripted responder, and stopped again after the test.

#include <gtest/gtest.h>

#include <memory>

#include "support/program_folder.h"
#include "support/program_run.h"
#include "support/recording_responder.h"

template <class Responder = RecordingResponder>
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<TempProgramFolder>();
        ASSERT_TRUE(StartProgramForTest(dialogs));
    }
    void TearDown() override {
        StopProgramForTest();
        folder.reset();
    }

    std::unique_ptr<TempProgramFolder> folder;
    Responder dialogs;
};
