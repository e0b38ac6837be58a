/*
 * Shows progress in a frameless tool window owned by the main window and built on the first start.
 * start resets the counts and shows the window centred on the main window. step advances the bar
 * and hides the window after the last step. working switches the bar to its busy animation. Every
 * call lets queued events run, except user input, so the display updates while the caller's loop
 * keeps going.
 */
#include "platform/qt/QtProgress.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pixmara::ui {


void QtProgress::start(const std::string& text, int steps) {
    // A zero or negative step count is ignored and any window already shown keeps its old state.
    if (steps <= 0) return;
    if (!window_) {
        window_ = new QWidget(mainWindow_, Qt::Tool | Qt::FramelessWindowHint);
        window_->setObjectName("ProgressWindow");
        auto* layout = new QVBoxLayout(window_);
        text_ = new QLabel(window_);
        text_->setAlignment(Qt::AlignCenter);
        bar_ = new QProgressBar(window_);
        bar_->setTextVisible(false);
        layout->addWidget(text_);
        layout->addWidget(bar_);
        window_->resize(260, 70);
        hideAgain_.setSingleShot(true);
        hideAgain_.setInterval(500);
        // Half a second after the last step the window is hidden again. The connection is tied to
        // window_, so it goes away when the window is destroyed.
        QObject::connect(&hideAgain_, &QTimer::timeout, window_, [this] {
            if (window_) window_->hide();
        });
    }
    steps_ = steps;
    done_ = 0;
    text_->setText(QString::fromStdString(text));
    bar_->setRange(0, steps);
    bar_->setValue(0);
    // Centres the window on the main window: a main window centred at (500, 400) and a 260×70
    // window, whose rect centre is (129, 34), give the position (371, 366).
    if (mainWindow_) window_->move(mainWindow_->geometry().center() - window_->rect().center());
    window_->show();
    window_->raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProgress::step() {
    if (!window_) return;
    ++done_;
    bar_->setRange(0, steps_);  // out of the busy display of working()
    // The value is capped at steps_, so extra calls to step leave the bar full.
    bar_->setValue(std::min(done_, steps_));
    if (done_ >= steps_) {
        // Only the call that reaches steps_ or goes beyond it hides the window; later calls hide
        // it again.
        window_->hide();
        hideAgain_.start();
        if (mainWindow_) mainWindow_->update();
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProgress::working() {
    // Nothing happens once all steps are done or while the window is hidden.
    if (!window_ || !window_->isVisible() || done_ >= steps_) return;
    // A step of unknown length: the bar shows its busy animation, which
    // moves as long as events are let through here.
    if (bar_->maximum() != 0) bar_->setRange(0, 0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace pixmara::ui
