#pragma once
// The "Brush Effects" window: the effect type, "All brush" with its opacity
// slider, or the direction buttons with From and To. BrushEffectsWindow
// holds the values and their rules; every change goes straight into
// PainterState, and the values are written to the settings store when this
// window is destroyed.

#include <QDialog>
#include <QPointer>

#include "view/ToolWindowsState.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace pixmara::ui {

class BrushEffectsDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the stored settings and applies the stored type (a stored
    // "None" switches brush effects off).
    BrushEffectsDialog(PainterState& state, SettingsStore& store, QWidget* parent = nullptr);
    ~BrushEffectsDialog() override;

    // The tool-bar button pressed again: shown as it was, effects on.
    void showAgain();
    void setFocusTarget(QWidget* target) { focusTarget_ = target; }
    const BrushEffectsWindow& values() const { return values_; }

    // Close box and Escape: effects off, the window hidden.
    void reject() override;

protected:
    void leaveEvent(QEvent* event) override;

private:
    void updateEnabling();
    void changed();

    PainterState& state_;
    SettingsStore& store_;
    BrushEffectsWindow values_;
    QButtonGroup* types_;
    QButtonGroup* directions_;
    QCheckBox* allBrush_;
    QSlider* opacity_;
    QLabel* opacityText_;
    QLineEdit* from_;
    QLineEdit* to_;
    QList<QWidget*> fromToLabels_;
    QPointer<QWidget> focusTarget_;
};

}  // namespace pixmara::ui
