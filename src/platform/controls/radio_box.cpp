#include "platform/controls/radio_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// To assistive technology a radio box is a radio button whose toggle action is a click: the
// check moves within the group and Click is raised, as with the mouse or the space bar.
class RadioBoxAccessible : public QAccessibleWidget {
public:
    explicit RadioBoxAccessible(RadioBox* box) : QAccessibleWidget(box, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box() && box()->isChecked();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && box() && box()->accessibleName().isEmpty()) {
            return box()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction()) {
            if (box()) box()->click();  // does nothing while the box is disabled
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // Null once the box is being destroyed.
    RadioBox* box() const { return qobject_cast<RadioBox*>(widget()); }
};

QAccessibleInterface* RadioBoxAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("RadioBox") && object && object->isWidgetType()) {
        return new RadioBoxAccessible(static_cast<RadioBox*>(object));
    }
    return nullptr;
}

}  // namespace

RadioBox::RadioBox(QWidget* parent) : QRadioButton(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(RadioBoxAccessibleFactory);
        return true;
    }();
    (void)accessible;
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
