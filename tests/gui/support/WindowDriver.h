#pragma once
// Small helpers for window tests: finding a control by its object name,
// typing into an edit as the user would, and acting on the next modal
// window of a given kind.

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace pixmara::test {

// The control named `name` inside `w` (a warning when there is none).
template <class T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning("no control %s", name);
    return c;
}

// Replaces an edit's text by typing, as the user would.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Runs the action once a modal window passing `accept` is in front.
inline void whenShown(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> action,
                      int attemptsLeft = 300) {
    QTimer::singleShot(10, [accept = std::move(accept), action = std::move(action), attemptsLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && accept(modal)) {
            action(modal);
        } else if (attemptsLeft > 0) {
            whenShown(std::move(accept), std::move(action), attemptsLeft - 1);
        }
    });
}

}  // namespace pixmara::test
