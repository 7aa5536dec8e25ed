#pragma once
// Key buttons (an owner-drawn caption over the normal picture) and picture buttons (a picture
// only). Neither takes the keyboard focus, so typing stays in the edit box; a click raises Click.

#include <QAbstractButton>
#include <QStringList>

class KeyButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString normalPicture READ normalPicture WRITE setNormalPicture)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize)

public:
    explicit KeyButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    QString normalPicture() const { return normalPicture_; }
    void setNormalPicture(const QString& name);
    QColor captionColor() const { return captionColor_; }
    void setCaptionColor(const QColor& colour);
    int fontPixelSize() const { return font().pixelSize(); }
    void setFontPixelSize(int pixels);

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString normalPicture_;
    QColor captionColor_ = Qt::black;
};

class PictureButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString normalPicture READ normalPicture WRITE setNormalPicture)
    Q_PROPERTY(QStringList namesByPicture READ namesByPicture WRITE setNamesByPicture)

public:
    explicit PictureButton(QWidget* parent = nullptr);

    QString normalPicture() const { return normalPicture_; }
    void setNormalPicture(const QString& name);
    // "picture=name" entries: while the button shows one of these pictures, its accessible name
    // is the words that picture shows.
    QStringList namesByPicture() const { return namesByPicture_; }
    void setNamesByPicture(const QStringList& entries);

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nameAfterPicture();

    QString normalPicture_;
    QStringList namesByPicture_;
};
