#pragma once
// The balloon tip control: hidden itself, it pops up a balloon with a text at a screen point. With
// direction 11 the balloon lies above the point and extends to its left, its pointer at the point.
// There is no time-out; a new pop-up replaces the old one, and a click of the user anywhere (the
// balloon included) puts it away.

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class BalloonPopup;

class BalloonTip : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int direction READ direction WRITE setDirection)
    Q_PROPERTY(QStringList pictures READ pictures WRITE setPictures)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)

public:
    explicit BalloonTip(QWidget* parent = nullptr);
    ~BalloonTip() override;

    int direction() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    // The picture list; icon n of a pop-up is picture n.
    QStringList pictures() const { return pictures_; }
    void setPictures(const QStringList& names) { pictures_ = names; }
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& colour) { foreColor_ = colour; }
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& colour) { backColor_ = colour; }
    int fontPixelSize() const { return fontPixelSize_; }
    void setFontPixelSize(int pixels) { fontPixelSize_ = pixels; }

    // The text has CR LF line breaks.
    bool pop(const QPoint& screenPoint, const QString& text, int icon);
    void putAway();

    QString lastText() const { return lastText_; }
    QPoint lastPoint() const { return lastPoint_; }
    int lastIcon() const { return lastIcon_; }
    bool isShowing() const;
    // The popped-up balloon window, for tests and screenshots; null before the first pop-up.
    QWidget* popupWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int direction_ = 11;
    QStringList pictures_;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = QColor(255, 255, 225);
    int fontPixelSize_ = 12;
    QString lastText_;
    QPoint lastPoint_;
    int lastIcon_ = 0;
    QPointer<BalloonPopup> popup_;
};
