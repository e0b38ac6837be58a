#pragma once
// When a tool window closes and leaves no window with the keyboard focus,
// the focus goes back to the widget the user works in (the active edit
// view), so the keys work at once. A window manager gives the main window
// its focus back itself; without one nothing would.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace pixmara::ui {

class FocusBackOnHide : public QObject {
public:
    // target: the widget to focus then, asked only once the tool window is
    // gone and only while `owner` (the object target reads) still exists;
    // nullptr leaves the focus alone.
    FocusBackOnHide(QWidget* toolWindow, QObject* owner, std::function<QWidget*()> target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> owner_;
    std::function<QWidget*()> target_;
};

}  // namespace pixmara::ui
