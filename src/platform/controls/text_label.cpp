#include "platform/controls/text_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include "platform/controls/keycodes.h"

namespace {

// The label that took the last left press, while the button is held.
QPointer<TextLabel> pressedLabel;

// Raises LeftUp on the label under the pointer for a release of the left button.
bool RaiseLeftUpAt(QWidget* top, QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    auto* target = qobject_cast<TextLabel*>(top->childAt(top->mapFromGlobal(global)));
    if (!target) return false;
    const QPoint at = target->mapFromGlobal(global);
    emit target->LeftUp(at.x(), at.y(), MouseKeyState(event));
    return true;
}

// A hidden widget receives no release: once the pressed label is hidden, the next left release
// in its window is taken here and given to the label under the pointer.
class HiddenPressRelease : public QObject {
public:
    QPointer<QWidget> window;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        // The release reaches the native window first, then (when at all) a widget.
        QWidget* top = window;
        const bool ours =
            top && (watched == top->windowHandle() ||
                    (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == top));
        if (!ours) return false;
        qApp->removeEventFilter(this);
        pressedLabel = nullptr;
        return RaiseLeftUpAt(top, mouse);
    }
};

HiddenPressRelease& ReleaseWatch() {
    static HiddenPressRelease* watch = new HiddenPressRelease;
    return *watch;
}

}  // namespace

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
    if (event->button() == Qt::LeftButton) {
        pressedLabel = this;
        emit LeftDown(at.x(), at.y(), MouseKeyState(event));
    }
    if (event->button() == Qt::RightButton) emit RightDown(at.x(), at.y(), MouseKeyState(event));
    QLabel::mousePressEvent(event);
}

void TextLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The release belongs to the label under the pointer, which need not be the one pressed.
        pressedLabel = nullptr;
        RaiseLeftUpAt(window(), event);
    }
    QLabel::mouseReleaseEvent(event);
}

void TextLabel::hideEvent(QHideEvent* event) {
    if (pressedLabel == this && (QApplication::mouseButtons() & Qt::LeftButton)) {
        ReleaseWatch().window = window();
        qApp->removeEventFilter(&ReleaseWatch());
        qApp->installEventFilter(&ReleaseWatch());
    }
    QLabel::hideEvent(event);
}
