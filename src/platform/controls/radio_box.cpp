#include "platform/controls/radio_box.h"

RadioBox::RadioBox(QWidget* parent) : QRadioButton(parent) {
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

void RadioBox::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
}

void RadioBox::nextCheckState() {
    setChecked(true);
    if (!parentWidget()) return;
    for (RadioBox* other : parentWidget()->findChildren<RadioBox*>(Qt::FindDirectChildrenOnly)) {
        if (other != this) other->setChecked(false);
    }
}
