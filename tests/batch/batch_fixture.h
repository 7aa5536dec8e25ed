#pragma once
// The program started as ProgramStart starts it, in a fresh program folder with scripted dialogs;
// each test runs its body while the batch window, opened from the calculator, is open.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/grid/advanced_grid.h"
#include "support/keys.h"
#include "support/program_test.h"
#include "support/recording_responder.h"

// Records message boxes, answers file dialogs and pop-up menus from scripts.
class BatchResponder : public RecordingResponder {
public:
    // The program ends after a fatal error; say why before it does.
    void ShowFatalError(const std::string& text) override {
        std::fprintf(stderr, "fatal error: %s\n", text.c_str());
        RecordingResponder::ShowFatalError(text);
    }
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    int ChooseMenuItem(const std::vector<std::string>& captions, int x, int y) override {
        menus.push_back(captions);
        menuPoints.push_back({x, y});
        if (menuAnswers.empty()) return -1;
        const int answer = menuAnswers.front();
        menuAnswers.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> fileAnswers;  // nullopt: cancel
    std::vector<FileDialogRequest> fileRequests;
    std::deque<int> menuAnswers;  // -1: dismiss
    std::vector<std::vector<std::string>> menus;
    std::vector<std::pair<int, int>> menuPoints;  // screen points the menus opened at
};

class BatchTest : public ProgramTest<BatchResponder> {
protected:
    // Presses the calculator's batch key and runs the body while the modal batch window is open;
    // the window is closed afterwards.
    void InBatchWindow(const std::function<void()>& body);

    AdvancedGrid* Grid();
    std::string Cell(int row, int column);
    // Puts a text into a cell as the program would, without any grid event.
    void PutCell(int row, int column, const std::string& text);
    // Types the text into the cell and ends the edit with Enter, as a user does.
    void TypeIntoCell(int row, int column, const std::string& text);
    void Click(const char* control);  // a button or radio of the batch window
    // Presses the left button on one caption label and releases it over another.
    void PressCaption(const char* pressed, const char* releasedOver);
};
