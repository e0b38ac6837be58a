/*
 * Shows messages and questions as modal QMessageBox dialogs, and runs other dialogs through
 * runners looked up by the dialog's type. When divert_ is set, every call goes to it instead and
 * nothing is shown here. Otherwise a FocusReturn is made before each modal window and destroyed
 * after it. Its constructor records the active window and focus widget, and its destructor
 * reactivates them if nothing else took over.
 */
#include "platform/qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace pixmara::ui {

namespace {

// After a modal window closes, the keyboard focus goes back to the window
// and the widget that had it. A window manager gives the window back its
// focus itself; without one nothing would, and the keys would go nowhere
// until the user clicked a window.
class FocusReturn {
public:
    // Taken at construction, before the dialog exists, so this is the state the dialog will
    // interrupt.
    FocusReturn() : window_(QApplication::activeWindow()), widget_(QApplication::focusWidget()) {}
    ~FocusReturn() {
        // QPointer becomes null when the window is destroyed. A window that is gone, hidden or
        // already active is left alone.
        if (!window_ || !window_->isVisible() || QApplication::activeWindow() == window_) return;
        window_->activateWindow();
        // The old focus widget gets the focus back only if it is still visible and still in that
        // window.
        if (widget_ && widget_->window() == window_ && widget_->isVisible()) widget_->setFocus();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> widget_;
};

QMessageBox::Icon toQt(platform::Icon icon) {
    switch (icon) {
        case platform::Icon::Information: return QMessageBox::Information;
        case platform::Icon::Warning: return QMessageBox::Warning;
        case platform::Icon::Error: return QMessageBox::Critical;
        case platform::Icon::Question: return QMessageBox::Question;
        case platform::Icon::None: break;
    }
    // Icon::None, and any value not listed, gives no icon.
    return QMessageBox::NoIcon;
}
}  // namespace

void QtPrompter::message(const std::string& caption, const std::string& text, platform::Icon icon) {
    if (divert_) return divert_->message(caption, text, icon);
    // Declared before the box, so it is destroyed after the box and restores the focus once the
    // dialog is gone.
    FocusReturn focus;
    QMessageBox box(toQt(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

platform::Answer QtPrompter::ask(const std::string& caption, const std::string& text, platform::Buttons buttons,
                                 platform::Icon icon) {
    if (divert_) return divert_->ask(caption, text, buttons, icon);
    // A value outside the four cases leaves the set empty.
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case platform::Buttons::Ok: set = QMessageBox::Ok; break;
        case platform::Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case platform::Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case platform::Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    FocusReturn focus;
    QMessageBox box(toQt(icon), QString::fromStdString(caption), QString::fromStdString(text), set, parent_);
    switch (box.exec()) {
        case QMessageBox::Ok: return platform::Answer::Ok;
        case QMessageBox::Yes: return platform::Answer::Yes;
        case QMessageBox::No: return platform::Answer::No;
        // Cancel, and any other result, counts as Cancel.
        default: return platform::Answer::Cancel;
    }
}

bool QtPrompter::run(platform::HumbleDialog& dialog) {
    if (divert_) return divert_->run(dialog);
    // The runner is chosen by the type of the dialog. A type with no runner returns false without
    // showing anything.
    const auto it = runners_.find(std::type_index(typeid(dialog)));
    if (it == runners_.end()) return false;
    FocusReturn focus;
    // The runner's result is returned, and the focus is restored once it returns.
    return it->second(parent_, dialog);
}

}  // namespace pixmara::ui
