#pragma once
// Keys sent as a user types them: to whichever widget has the keyboard focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>

inline void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

// Each character in turn, to the widget that has the focus when it is typed.
inline void TypeToFocus(const QString& text) {
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, QString(ch));
    }
}
