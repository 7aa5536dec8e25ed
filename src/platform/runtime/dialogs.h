#pragma once
// The program's standard dialogs go through one responder. The runtime's own responder shows real
// Qt dialogs; tests install a scripted one, so no test ever waits on a dialog.

#include <string>
#include <vector>

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // An OK message box; returns when it is closed.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The fatal-error box, shown just before the program ends.
    virtual void ShowFatalError(const std::string& text) = 0;
};

// Installs a responder (not owned); nullptr restores the real dialogs.
void SetDialogResponder(DialogResponder* responder);
DialogResponder& CurrentDialogResponder();

// A responder for tests: it records every box and answers at once.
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

    std::vector<Message> messages;
    std::vector<std::string> fatalErrors;
};
