#pragma once
// The program's standard dialogs go through one responder. The runtime's own responder shows real
// Qt dialogs; tests install a scripted one, so no test ever waits on a dialog.

#include <optional>
#include <string>
#include <vector>

class QPrinter;

// One open or save dialog as a common dialog control describes it.
struct FileDialogRequest {
    bool save = false;             // save mode asks before an existing file is replaced
    std::string filterDisplay;     // the filter entry's text, "*.dat"
    std::string filterPattern;     // the files it lists, "*.*"
    std::string defaultExtension;  // "dat", appended to a typed name without one
    std::string initialFolder;
    std::string fileName;  // the starting file; a name with a folder starts in that folder
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // An OK message box; returns when it is closed.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The fatal-error box, shown just before the program ends.
    virtual void ShowFatalError(const std::string& text) = 0;
    // The print-settings dialog on a printer already set up from the layout's settings; what the
    // user changes stays in the printer. True only when the user confirms.
    virtual bool ShowPrintDialog(QPrinter& printer);
    // An open or save dialog: the full name of the confirmed file, nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& /*request*/) {
        return std::nullopt;
    }
    // A pop-up menu at the screen point: the index of the chosen item (separators count), or -1
    // when the menu is dismissed.
    virtual int ChooseMenuItem(const std::vector<std::string>& /*captions*/, int /*x*/, int /*y*/) {
        return -1;
    }
};

// Installs a responder (not owned); nullptr restores the real dialogs.
void SetDialogResponder(DialogResponder* responder);
DialogResponder& CurrentDialogResponder();
