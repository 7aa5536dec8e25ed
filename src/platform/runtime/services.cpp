// Message boxes, focus, window shape, repainting and time.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/controls/pictures.h"
#include "platform/picture/picture.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/form_window.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"

namespace {

// Finds a parent for the dialogs. While something other than a FormWindow is active, such as a
// message box, the first visible program window stands in; with none visible the result is null
// and the dialog has no parent.
QWidget* ActiveProgramWindow() {
    QWidget* active = QApplication::activeWindow();
    if (qobject_cast<FormWindow*>(active)) return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<FormWindow*>(top) && top->isVisible()) return top;
    }
    return nullptr;
}

// The pixels of the picture whose colour (alpha aside) is not the transparent one, built row by
// row: each row's runs of such pixels, rows with the same runs joined into one band, which is
// the form QRegion keeps. Much cheaper than a mask image, a bitmap and their region.
QRegion OpaqueRegion(const QImage& source, QRgb transparent) {
    // This format stores the bytes as red, green, blue, alpha on every platform, so the key can be
    // compared with the first three of each four bytes.
    const QImage picture = source.convertToFormat(QImage::Format_RGBA8888);
    const unsigned char key[3] = {static_cast<unsigned char>(qRed(transparent)),
                                  static_cast<unsigned char>(qGreen(transparent)),
                                  static_cast<unsigned char>(qBlue(transparent))};
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, band;  // [first, last] columns
    int bandTop = 0;
    // bottom is exclusive: a band from row 2 closed at row 5 yields rectangles 3 high. An empty
    // band, a stretch of fully transparent rows, adds none.
    const auto closeBand = [&](int bottom) {
        for (const auto& [first, last] : band) {
            rects.emplace_back(first, bandTop, last - first + 1, bottom - bandTop);
        }
    };
    for (int y = 0; y < picture.height(); ++y) {
        const unsigned char* line = picture.constScanLine(y);
        const auto opaque = [&](int x) { return std::memcmp(line + 4 * x, key, 3) != 0; };
        runs.clear();
        for (int x = 0; x < picture.width();) {
            if (!opaque(x)) {
                ++x;
                continue;
            }
            // In a 10-pixel row whose columns 3 and 4 are transparent, the runs become [0, 2] and
            // [5, 9].
            const int first = x;
            while (x < picture.width() && opaque(x)) ++x;
            runs.emplace_back(first, x - 1);
        }
        // Equal runs extend the open band; a change closes it just above this row and starts a new
        // one here.
        if (y > 0 && runs == band) continue;
        closeBand(y);
        band.swap(runs);
        bandTop = y;
    }
    closeBand(picture.height());
    QRegion region;
    // setRects requires rectangles sorted by top, then left, without overlap, those of one band
    // sharing top and height. The scan order above supplies this.
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

class QtDialogs : public DialogResponder {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        QMessageBox box(
            QMessageBox::NoIcon, QString::fromStdString(caption),
            QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
            QMessageBox::Ok, ActiveProgramWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    void ShowFatalError(const std::string& text) override {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"), QString::fromStdString(text),
                        QMessageBox::Ok, ActiveProgramWindow());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        QFileDialog dialog(ActiveProgramWindow());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The entry shows its display text and lists the files of its pattern.
        const QString pattern = QString::fromStdString(request.filterPattern);
        // Display "*.dat" with pattern "*.*" becomes "*.dat (*)"; as a wildcard, "*.*" needs a dot
        // in the name and would leave out files without one.
        dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(
            QString::fromStdString(request.filterDisplay),
            pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern));
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
        const QFileInfo start(QString::fromStdString(request.fileName));
        // A file name with a slash brings its own folder, which wins over initialFolder:
        // "/data/a.dat" starts in /data with a.dat selected.
        const bool startHasFolder = request.fileName.find('/') != std::string::npos;
        dialog.setDirectory(startHasFolder ? start.absolutePath()
                                           : QString::fromStdString(request.initialFolder));
        // Comes after setDirectory because the bare name is resolved in the dialog's current
        // folder.
        if (!request.fileName.empty()) dialog.selectFile(start.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().first().toStdString();
    }
    int ChooseMenuItem(const std::vector<std::string>& captions, int x, int y) override {
        QMenu menu(ActiveProgramWindow());
        std::vector<QAction*> actions;
        for (const std::string& caption : captions) {
            // Separators are stored too, so indexes match the captions handed in: with "Open",
            // "-", "Close", choosing Close returns 2.
            actions.push_back(caption == "-" ? menu.addSeparator()
                                             : menu.addAction(QString::fromStdString(caption)));
        }
        QAction* chosen = menu.exec(QPoint(x, y));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            // exec returns null on dismissal, which equals no stored action, so the loop runs out
            // and -1 is returned.
            if (actions[i] == chosen) return static_cast<int>(i);
        }
        return -1;
    }
};

DialogResponder* installedResponder = nullptr;

}  // namespace

// Defined in the base class, so a responder that does not override it still shows the real dialog,
// whereas the base ChooseFile just reports a cancel.
bool DialogResponder::ShowPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, ActiveProgramWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

void SetDialogResponder(DialogResponder* responder) {
    installedResponder = responder;
}

DialogResponder& CurrentDialogResponder() {
    static QtDialogs qtDialogs;
    return installedResponder ? *installedResponder : qtDialogs;
}

void ShowMessageBox(const std::string& text, int /*flags*/, const std::string& caption) {
    // Handlers that run while the box is open, such as those of timers, count as outermost and
    // commit on their own.
    NestedLoopScope scope;
    CurrentDialogResponder().ShowMessage(text, caption);
}

void GiveFocus(const Control& control) {
    FindControlWidget(control)->setFocus(Qt::OtherFocusReason);
}

Control GetFocusControl() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return {};
    // Focus inside a top-level widget that is not a FormWindow, such as a dialog, counts as no
    // focus.
    auto* window = qobject_cast<FormWindow*>(focus->window());
    if (!window) return {};
    return {window->objectName().toStdString(),
            focus == window ? std::string() : focus->objectName().toStdString()};
}

bool SetWindowShape(const std::string& window, const std::string& pictureName,
                    std::uint32_t transparentColour) {
    QWidget* widget = FindControlWidget({window, ""});
    const QRgb transparent = qRgb(transparentColour & 0xff, (transparentColour >> 8) & 0xff,
                                  (transparentColour >> 16) & 0xff);
    widget->setMask(OpaqueRegion(NamedPicture(pictureName), transparent));
    return true;
}

void RedrawUnit(const Control& unit) {
    QWidget* widget = FindControlWidget(unit);
    if (widget->isVisible()) {
        // repaint paints before it returns, so the change shows even while a handler keeps the
        // event loop waiting.
        widget->repaint();
    } else {
        widget->update();
    }
}

std::int64_t GetNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

int GetYear(std::int64_t moment) {
    const std::time_t t = static_cast<std::time_t>(moment);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900, so 124 is 2024. The year is local: moment 0 gives 1970 in UTC but
    // 1969 in New York.
    return local.tm_year + 1900;
}
