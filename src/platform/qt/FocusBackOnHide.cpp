#include "platform/qt/FocusBackOnHide.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pixmara::ui {

FocusBackOnHide::FocusBackOnHide(QWidget* toolWindow, std::function<QWidget*()> target)
    : QObject(toolWindow), target_(std::move(target)) {
    toolWindow->installEventFilter(this);
}

bool FocusBackOnHide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        QPointer<QWidget> target = target_ ? target_() : nullptr;
        // Once the window is gone, and only when no window has the focus
        // (the tool window had it, and nothing took it over).
        QTimer::singleShot(0, this, [target] {
            if (!target || !target->isVisible() || QApplication::activeWindow()) return;
            target->window()->activateWindow();
            target->setFocus();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pixmara::ui
