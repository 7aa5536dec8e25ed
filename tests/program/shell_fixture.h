#pragma once
// Starts the calculator as ProgramStart does, up to the shown window, in a fresh program folder,
// with scripted dialogs; the other two windows are stand-ins that count their Created.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculator/calculator_controls.h"
#include "platform/files/files.h"
#include "platform/runtime/dialogs.h"
#include "support/program_folder.h"
#include "support/recording_responder.h"

struct ShellCounters {
    int editorCreated = 0;
    int batchCreated = 0;
};
extern ShellCounters counters;

// The start-up with these stand-ins for the editor and the batch window.
void StartCalculator(DialogResponder& dialogs);

Bytes FileBytes(const std::string& fileName);

// The program folder and the dialogs; the test prepares its files and then calls Start().
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the start-up (for tests that prepare files first).
    void Start() { StartCalculator(dialogs); }

    std::unique_ptr<TempProgramFolder> folder;
    RecordingResponder dialogs;
};

// Started at once in an empty program folder.
class ShellStartTest : public ShellTest {
protected:
    void SetUp() override;
};
