#pragma once
// A pop-up menu of a window: a hidden PopupMenu control whose MenuItem children are its items, in
// the order of the template; an item with the caption "-" is a separator. ShowPopupMenu
// (platform/runtime/popup_menu.h) shows it; the chosen item raises Selected after the menu closed.

#include <QWidget>

class MenuItem : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption)

public:
    explicit MenuItem(QWidget* parent = nullptr) : QWidget(parent) { QWidget::setVisible(false); }
    void setVisible(bool) override { QWidget::setVisible(false); }

    bool isSeparator() const { return caption == QLatin1String("-"); }

    QString caption;

signals:
    void Selected();
};

class PopupMenu : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption)

public:
    explicit PopupMenu(QWidget* parent = nullptr) : QWidget(parent) { QWidget::setVisible(false); }
    void setVisible(bool) override { QWidget::setVisible(false); }

    // The items in template order.
    QList<MenuItem*> items() const { return findChildren<MenuItem*>(Qt::FindDirectChildrenOnly); }

    QString caption;
};
