#pragma once
// The progress window: a small centred window with a text and a bar,
// created on first use, hidden when the last step is done. Each call lets
// pending events run so the program stays responsive during long loops.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/Progress.h"

class QLabel;
class QProgressBar;

namespace pixmara::ui {

class QtProgress final : public platform::Progress {
public:
    explicit QtProgress(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    void start(const std::string& text, int steps) override;
    void step() override;
    void working() override;

    QWidget* window() const { return window_; }

private:
    QWidget* mainWindow_;
    QPointer<QWidget> window_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer hideAgain_;
    int steps_ = 0, done_ = 0;
};

}  // namespace pixmara::ui
