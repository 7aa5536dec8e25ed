/*
 * Paints a window's background picture and decides whether a close goes through.
 */
#include "platform/runtime/form_window.h"

#include <QCloseEvent>
#include <QPainter>

#include "platform/controls/pictures.h"

FormWindow::FormWindow(QWidget* parent) : QWidget(parent) {
    // An accepted close also deletes the widget.
    setAttribute(Qt::WA_DeleteOnClose);
}

void FormWindow::setBackPicture(const QString& name) {
    PicturePixmap(name);  // an unknown picture fails here, where it is set
    backPicture_ = name;
    update();
}

void FormWindow::paintEvent(QPaintEvent*) {
    const QPixmap& picture = PicturePixmap(backPicture_);
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // A close by the program skips the question; an ignored event leaves the window open and
    // closed uncalled.
    if (!closingByProgram && queryClose && !queryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (closed) closed();
}
