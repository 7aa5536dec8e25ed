#include "platform/controls/balloon_tip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/controls/pictures.h"

// The balloon window: a rounded body with a pointer, shaped by a mask so it needs no
// translucency from the window system.
class BalloonPopup : public QWidget {
public:
    BalloonPopup()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

    void prepare(const QString& text, const QPixmap& icon, const QFont& font, const QColor& fore,
                 const QColor& back, const QPoint& point, int direction) {
        text_ = text;
        icon_ = icon;
        fore_ = fore;
        back_ = back;
        setFont(font);
        const QFontMetrics metrics(font);
        const QRect textSize = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text_);
        const int iconWidth = icon_.isNull() ? 0 : icon_.width() + kPadding;
        const int bodyWidth = qMax(textSize.width() + iconWidth + 2 * kPadding, 3 * kPointer);
        const int bodyHeight =
            qMax(textSize.height(), icon_.isNull() ? 0 : icon_.height()) + 2 * kPadding;
        pointerAbove_ = direction != 11 && direction >= 0 && direction < 10;
        const int width = bodyWidth + 1;
        const int height = bodyHeight + kPointer + 1;
        // The pointer's tip sits kPointerInset pixels left of the body's right edge.
        const int tipX = width - 1 - kPointerInset;
        body_ = QRect(0, pointerAbove_ ? kPointer : 0, bodyWidth, bodyHeight);
        tip_ = QPoint(tipX, pointerAbove_ ? 0 : height - 1);
        resize(width, height);
        move(point - tip_);
        outline_ = shapePath();
        setMask(QRegion(body_).united(pointerRegion()));
    }

    // A region leaves out the pixels on its right and bottom edges; the pointer's area reaches one
    // pixel further so that its vertical edge and its tip, the pixel on the point, stay shown.
    QRegion pointerRegion() const {
        const int baseY = pointerAbove_ ? body_.top() + 1 : body_.bottom();
        const int tipY = pointerAbove_ ? tip_.y() : tip_.y() + 1;
        QPolygon area;
        area << QPoint(tip_.x() - kPointer, baseY) << QPoint(tip_.x(), tipY)
             << QPoint(tip_.x() + 1, tipY) << QPoint(tip_.x() + 1, baseY);
        return QRegion(area);
    }

    QPainterPath shapePath() const {
        QPainterPath path;
        path.addRoundedRect(QRectF(body_).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        QPolygonF pointer;
        const int baseY = pointerAbove_ ? body_.top() + 1 : body_.bottom();
        pointer << QPointF(tip_.x() - kPointer, baseY) << QPointF(tip_) << QPointF(tip_.x(), baseY);
        QPainterPath tail;
        tail.addPolygon(pointer);
        tail.closeSubpath();
        return path.united(tail);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), back_);
        painter.setPen(QPen(QColor(118, 118, 118), 1));
        painter.setBrush(back_);
        painter.drawPath(outline_);
        int x = body_.left() + kPadding;
        if (!icon_.isNull()) {
            painter.drawPixmap(x, body_.top() + kPadding, icon_);
            x += icon_.width() + kPadding;
        }
        painter.setPen(fore_);
        painter.drawText(QRect(x, body_.top() + kPadding, body_.right() - x, body_.height()),
                         Qt::AlignLeft | Qt::AlignTop, text_);
    }

private:
    static constexpr int kPadding = 8;
    static constexpr int kPointer = 18;
    static constexpr int kPointerInset = 16;
    static constexpr int kRadius = 8;
    QString text_;
    QPixmap icon_;
    QColor fore_;
    QColor back_;
    QRect body_;
    QPoint tip_;
    bool pointerAbove_ = false;
    QPainterPath outline_;
};

BalloonTip::BalloonTip(QWidget* parent) : QWidget(parent) {
    hide();
}

BalloonTip::~BalloonTip() {
    qApp->removeEventFilter(this);
    delete popup_.data();
}

bool BalloonTip::pop(const QPoint& screenPoint, const QString& text, int icon) {
    if (!popup_) popup_ = new BalloonPopup;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QPixmap iconPicture;
    if (icon >= 0 && icon < pictures_.size()) iconPicture = PicturePixmap(pictures_.at(icon));
    QFont balloonFont = font();
    balloonFont.setPixelSize(fontPixelSize_);
    popup_->prepare(shown, iconPicture, balloonFont, foreColor_, backColor_, screenPoint,
                    direction_);
    lastText_ = text;
    lastPoint_ = screenPoint;
    lastIcon_ = icon;
    popup_->show();
    popup_->raise();
    popup_->update();
    qApp->installEventFilter(this);
    return true;
}

void BalloonTip::putAway() {
    qApp->removeEventFilter(this);
    if (popup_) popup_->hide();
}

bool BalloonTip::isShowing() const {
    return popup_ && popup_->isVisible();
}

QWidget* BalloonTip::popupWindow() const {
    return popup_.data();
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            putAway();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
