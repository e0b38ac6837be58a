#include "platform/qt/FocusBackOnHide.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pixmara::ui {

FocusBackOnHide::FocusBackOnHide(QWidget* toolWindow, QObject* owner, std::function<QWidget*()> target)
    : QObject(toolWindow), owner_(owner), target_(std::move(target)) {
    toolWindow->installEventFilter(this);
}

bool FocusBackOnHide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && owner_ && target_) {
        // Once the window is gone, and only when no window has the focus
        // (the tool window had it, and nothing took it over). A window
        // hidden while its owner is being destroyed asks nothing: the call
        // is dropped with the owner.
        QTimer::singleShot(0, owner_.data(), [target = target_] {
            QWidget* widget = target();
            if (!widget || !widget->isVisible() || QApplication::activeWindow()) return;
            widget->window()->activateWindow();
            widget->setFocus();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pixmara::ui
