/*
 * Backs a common dialog control whose settings live in the CommonDialog widget itself: the getters
 * and setters convert between std::string and QString there. RunCommonDialog turns those settings
 * into a FileDialogRequest, hands it to the current responder and writes the confirmed name back,
 * so the next run starts from that file.
 */
#include "platform/runtime/common_dialog.h"

#include "platform/controls/common_dialog.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/widget_lookup.h"

namespace {

CommonDialog* DialogOf(const Control& dialog) {
    return ControlAs<CommonDialog>(dialog);
}

}  // namespace

void SetDialogKind(const Control& dialog, int kind) {
    DialogOf(dialog)->dialogKind = kind;
}

int GetDialogKind(const Control& dialog) {
    return DialogOf(dialog)->dialogKind;
}

void SetDialogFileName(const Control& dialog, const std::string& fileName) {
    DialogOf(dialog)->fileName = QString::fromStdString(fileName);
}

std::string GetDialogFileName(const Control& dialog) {
    return DialogOf(dialog)->fileName.toStdString();
}

void SetInitialFolder(const Control& dialog, const std::string& folder) {
    DialogOf(dialog)->initialFolder = QString::fromStdString(folder);
}

std::string GetInitialFolder(const Control& dialog) {
    return DialogOf(dialog)->initialFolder.toStdString();
}

bool RunCommonDialog(const Control& dialog) {
    CommonDialog* widget = DialogOf(dialog);
    FileDialogRequest request;
    // Only kind 1 saves; any other number opens.
    request.save = widget->dialogKind == 1;
    const QStringList filter = widget->filter.split(QLatin1Char('|'));
    request.filterDisplay = filter.value(0).toStdString();
    // "*.dat|*.*" gives display "*.dat" and pattern "*.*"; without a bar the single entry serves
    // as both.
    request.filterPattern = filter.value(1, filter.value(0)).toStdString();
    QString extension = widget->defaultExtension;
    // Reduces "*.dat" or ".dat" to "dat"; an empty extension ends the loop at once.
    while (extension.startsWith(QLatin1Char('*')) || extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    request.defaultExtension = extension.toStdString();
    request.initialFolder = widget->initialFolder.toStdString();
    request.fileName = widget->fileName.toStdString();
    std::optional<std::string> chosen;
    {
        NestedLoopScope scope;
        chosen = CurrentDialogResponder().ChooseFile(request);
    }
    // Cancelling leaves the control's file name as it was.
    if (!chosen) return false;
    widget->fileName = QString::fromStdString(*chosen);
    return true;
}
