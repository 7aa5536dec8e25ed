#include "platform/controls/balloon_tip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "platform/controls/pictures.h"

// The balloon window: a rounded body with a pointer, shaped by a mask so it needs no
// translucency from the window system. The mask is the outline as it is drawn, fill and line,
// so nothing of the fill shows outside the line.
class BalloonPopup : public QWidget {
    Q_OBJECT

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
        QBitmap shape(size());
        shape.fill(Qt::color0);
        QPainter painter(&shape);
        drawOutline(&painter, Qt::color1, Qt::color1);
        painter.end();
        setMask(QRegion(shape));
        setAccessibleName(text_);
        setAccessibleDescription(text_);
    }

    // Lines run through pixel centres, the pointer's tip on the centre of the pixel at the point.
    QPainterPath shapePath() const {
        QPainterPath path;
        path.addRoundedRect(QRectF(body_).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        QPolygonF pointer;
        // The base lies a pixel inside the body, so the two shapes overlap and unite.
        const qreal baseY = pointerAbove_ ? body_.top() + 1.5 : body_.bottom() - 0.5;
        const qreal tipX = tip_.x() + 0.5;
        // An aliased line leaves out a pixel whose centre is its upper end, so a tip above the
        // body ends on the top edge of its pixel.
        const qreal tipY = pointerAbove_ ? tip_.y() : tip_.y() + 0.5;
        pointer << QPointF(tipX - kPointer, baseY) << QPointF(tipX, tipY) << QPointF(tipX, baseY);
        QPainterPath tail;
        tail.addPolygon(pointer);
        tail.closeSubpath();
        return path.united(tail).simplified();
    }

    // Drawn without antialiasing, so that the mask made by the same call fits it pixel for pixel.
    void drawOutline(QPainter* painter, const QColor& line, const QColor& fill) const {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(line, 1));
        painter->setBrush(fill);
        painter->drawPath(outline_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), back_);
        drawOutline(&painter, QColor(118, 118, 118), back_);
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

namespace {

// The balloon is a tool tip to assistive technology; its name and description are its text.
QAccessibleInterface* BalloonAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("BalloonPopup") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::ToolTip);
    }
    return nullptr;
}

}  // namespace

BalloonTip::BalloonTip(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(BalloonAccessibleFactory);
        return true;
    }();
    (void)accessible;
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

#include "balloon_tip.moc"
