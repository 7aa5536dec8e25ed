#pragma once
// A label: its Caption breaks into lines at CR LF; alignment and font come from the template. The
// background is transparent unless the template gives a colour. LeftDown, LeftUp and RightDown
// are raised for mouse presses and releases on it. A left release belongs to the label under the
// pointer, also when the label that took the press has been hidden meanwhile.

#include <QLabel>

class TextLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)

public:
    explicit TextLabel(QWidget* parent = nullptr);

    // The caption with CR LF line breaks.
    QString caption() const;
    void setCaption(const QString& caption);
    int fontPixelSize() const { return font().pixelSize(); }
    void setFontPixelSize(int pixels);
    QColor foreColor() const;
    void setForeColor(const QColor& colour);
    QColor backColor() const;
    void setBackColor(const QColor& colour);

signals:
    void LeftDown(int x, int y, int keyState);
    void LeftUp(int x, int y, int keyState);
    void RightDown(int x, int y, int keyState);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
