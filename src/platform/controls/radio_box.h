#pragma once
// A radio box. The radio boxes with the same parent form one group: a click, the space bar or the
// toggle action of assistive technology checks the box and unchecks the others before Click is
// raised; a Checked write from code raises no Click and leaves the others alone.

#include <QRadioButton>

class RadioBox : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setCaption)

public:
    explicit RadioBox(QWidget* parent = nullptr);

    void setCaption(const QString& caption);

signals:
    void Click();

protected:
    void nextCheckState() override;
    // The whole box takes the click, not only its circle and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
