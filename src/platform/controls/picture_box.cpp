#include "platform/controls/picture_box.h"

#include <QPainter>

#include "platform/controls/pictures.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Clicks go through to the control beneath, as on a static picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QString& name) {
    PicturePixmap(name);  // an unknown picture fails here, where it is set
    picture_ = name;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QPixmap& picture = PicturePixmap(picture_);
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
