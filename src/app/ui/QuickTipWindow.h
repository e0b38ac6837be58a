#pragma once
// The "Quick Tip" window: a picture, the tip in black on white, the
// "Show Quick Tip at startup" box, "<<", ">>" and "Close". Modeless; Close,
// the close box and Escape write the settings and hide it.

#include <QDialog>

#include "app/QuickTips.h"

class QCheckBox;
class QLabel;

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class QuickTipWindow : public QDialog {
    Q_OBJECT
public:
    QuickTipWindow(SettingsStore& settings, QWidget* owner);
    const QuickTipState& state() const { return state_; }

public slots:
    // "Close", the close box (QDialog turns it into a reject) and Escape.
    void reject() override;

private:
    void showTip();

    SettingsStore& settings_;
    QuickTipState state_;
    QLabel* text_;
    QCheckBox* atStartup_;
};

}  // namespace pixmara::ui
