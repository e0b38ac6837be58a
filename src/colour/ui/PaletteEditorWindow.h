#pragma once
// The palette editor ("Palette", dialog 152): RGB/HSV sliders and edits,
// the hue strip, the 16 x 16 grid of 22 x 13 cells, Copy, Swap, Spread,
// Exclude, Undo, Redo and OK. Everything it decides is in
// PaletteEditorModel; this window draws the model and forwards input.

#include <QDialog>
#include <array>
#include <functional>

#include "colour/PaletteEditorModel.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace pixmara::platform {
class Prompter;
}

namespace pixmara::ui {

class PaletteEditorWindow : public QDialog {
    Q_OBJECT
public:
    PaletteEditorWindow(platform::Prompter& prompter, QWidget* parent = nullptr);

    PaletteEditorModel& model() { return model_; }
    // Opening: the model starts on the foreground with an empty undo ring.
    void openFor(const PaletteTarget& target);
    // The active view changed.
    void follow(const PaletteTarget& target);
    // Re-reads the colours, the references and the sliders.
    void refresh();
    // Increment/Decrement Foreground Colour Ref: the entry becomes current.
    void selectIndex(int index);

    std::function<void()> referencesChanged;  // the brush colours and views follow
    std::function<void()> coloursEdited;      // palette entries changed: the views redraw
    std::function<void()> previewOff;         // before Exclude changes pixels
    std::function<void()> returnFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    int indexAt(QPoint p) const;
    // Copy, Cut, Undo and Paste keys: true when the key is one of them (run: carry it out).
    bool editKey(QKeyEvent* event, bool run);
    bool onHueStrip(QPoint p) const;
    void refreshControls();
    void channelEdited(int channel, const QString& text);

    platform::Prompter& prompter_;
    PaletteEditorModel model_;
    QRadioButton* rgb_;
    QRadioButton* hsv_;
    std::array<QLabel*, 3> labels_{};
    std::array<QSlider*, 3> sliders_{};
    std::array<QLineEdit*, 3> edits_{};
    QLabel* hover_;
    QLabel* index_;
    QLabel* alphaLabel_;
    QPushButton* exclude_;
    QList<QWidget*> controls_;
    bool draggingHue_ = false, draggingGrid_ = false;
};

}  // namespace pixmara::ui
