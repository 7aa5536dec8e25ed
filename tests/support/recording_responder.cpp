/*
 * Answers a print request without showing a dialog, pointing the printer at a PDF only when the
 * answer is yes.
 */
#include "support/recording_responder.h"

#include <QPrinter>

bool RecordingResponder::ShowPrintDialog(QPrinter& printer) {
    ++printDialogs;
    if (onPrintDialog) onPrintDialog();
    if (printAnswer && !printToPdf.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printToPdf));
    }
    return printAnswer;
}
