/*
 * Two clickable widgets painted from named pictures. Each keeps the name, not the pixmap, and
 * looks the picture up again whenever it paints. In a picture button the picture also chooses the
 * accessible name, which is worked out anew when the picture or the name list changes, so the two
 * may be set in either order.
 */
#include "platform/controls/buttons.h"

#include <QPainter>

#include "platform/controls/pictures.h"

KeyButton::KeyButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

void KeyButton::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
    update();
}

void KeyButton::setNormalPicture(const QString& name) {
    PicturePixmap(name);  // an unknown picture fails here, where it is set
    normalPicture_ = name;
    update();
}

void KeyButton::setCaptionColor(const QColor& colour) {
    captionColor_ = colour;
    update();
}

void KeyButton::setFontPixelSize(int pixels) {
    // QFont takes pixel sizes above zero; for others the font stays as it is.
    if (pixels <= 0) return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

QSize KeyButton::sizeHint() const {
    return QSize(48, 48);
}

void KeyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPixmap& face = PicturePixmap(normalPicture_);
    if (!face.isNull()) {
        // Stretched to the button's size, while PictureButton draws its picture unscaled.
        painter.drawPixmap(rect(), face);
    } else {
        painter.fillRect(rect(), palette().button());
    }
    QRect textArea = rect();
    if (isDown()) {
        // Pressed: the face darkens and the caption sinks by a pixel.
        painter.fillRect(rect(), QColor(0, 0, 0, 48));
        textArea.translate(1, 1);
    }
    painter.setFont(font());
    painter.setPen(captionColor_);
    painter.drawText(textArea, Qt::AlignCenter, text());
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

void PictureButton::setNormalPicture(const QString& name) {
    PicturePixmap(name);
    normalPicture_ = name;
    nameAfterPicture();
    update();
}

void PictureButton::setNamesByPicture(const QStringList& entries) {
    namesByPicture_ = entries;
    nameAfterPicture();
}

void PictureButton::nameAfterPicture() {
    // The '=' is part of the prefix, so a longer picture name cannot match: for "up", the entry
    // "up=Volume" gives "Volume" and "upper=Top" is passed over. The first match wins; without one
    // the accessible name stays as it was.
    const QString prefix = normalPicture_ + QLatin1Char('=');
    for (const QString& entry : namesByPicture_) {
        if (entry.startsWith(prefix)) {
            setAccessibleName(entry.mid(prefix.size()));
            return;
        }
    }
}

QSize PictureButton::sizeHint() const {
    const QPixmap& picture = PicturePixmap(normalPicture_);
    return picture.isNull() ? QSize(16, 16) : picture.size();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = PicturePixmap(normalPicture_);
    if (!picture.isNull()) painter.drawPixmap(0, 0, picture);
}
