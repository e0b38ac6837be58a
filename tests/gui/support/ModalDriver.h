#pragma once
// Drives modal windows in window tests: the action runs as soon as a modal
// window (other than the ones already handled) is shown.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pixmara::test {

inline void whenModalShown(std::function<void(QWidget*)> action, int attemptsLeft = 200) {
    QTimer::singleShot(10, [action = std::move(action), attemptsLeft]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            action(modal);
        } else if (attemptsLeft > 0) {
            whenModalShown(std::move(action), attemptsLeft - 1);
        }
    });
}

}  // namespace pixmara::test
