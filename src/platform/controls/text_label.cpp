#include "platform/controls/text_label.h"

#include <QMouseEvent>

#include "platform/controls/keycodes.h"

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

QString TextLabel::caption() const {
    QString text = QLabel::text();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TextLabel::setCaption(const QString& caption) {
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setText(text);
}

void TextLabel::setFontPixelSize(int pixels) {
    if (pixels <= 0) return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

QColor TextLabel::foreColor() const {
    return palette().color(QPalette::WindowText);
}

void TextLabel::setForeColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor TextLabel::backColor() const {
    return palette().color(QPalette::Window);
}

void TextLabel::setBackColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(colour.alpha() > 0);
}

void TextLabel::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit LeftDown(at.x(), at.y(), MouseKeyState(event));
    if (event->button() == Qt::RightButton) emit RightDown(at.x(), at.y(), MouseKeyState(event));
    QLabel::mousePressEvent(event);
}

void TextLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The release belongs to the label under the pointer, which need not be the one pressed.
        QWidget* top = window();
        const QPoint global = event->globalPosition().toPoint();
        if (auto* target = qobject_cast<TextLabel*>(top->childAt(top->mapFromGlobal(global)))) {
            const QPoint at = target->mapFromGlobal(global);
            emit target->LeftUp(at.x(), at.y(), MouseKeyState(event));
        }
    }
    QLabel::mouseReleaseEvent(event);
}
