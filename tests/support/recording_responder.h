#pragma once
// A dialog responder for tests: it records every box and answers at once, so no test ever waits
// on a real dialog.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/dialogs.h"

class RecordingResponder : public DialogResponder {
public:
    struct Message {
        std::string text;
        std::string caption;
    };
    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
    }
    void ShowFatalError(const std::string& text) override { fatalErrors.push_back(text); }
    // Runs onPrintDialog (to look at the program while the dialog is up), then answers
    // printAnswer; a confirmed dialog with printToPdf set prints into that PDF file.
    bool ShowPrintDialog(QPrinter& printer) override;

    std::vector<Message> messages;
    std::vector<std::string> fatalErrors;
    bool printAnswer = false;
    std::string printToPdf;
    int printDialogs = 0;
    std::function<void()> onPrintDialog;
};
