#pragma once
// The "Image Layers" window: a modeless tool window over a
// LayerEditorModel. It shows the layers and the alpha channel of one frame
// of one document, and tells the program through documentChanged() after
// every change it makes, so the views repaint.
//
// Use: create it once (the program owns it), call setDocument() whenever
// the active view or its shown frame changes, call refresh() whenever the
// document updates its views, and connect documentChanged() to repainting
// the views of that document.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "layers/LayerEditorModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace pixmara::platform {
class Prompter;
}

namespace pixmara::ui {

class LayerThumbnail;

class LayerWindow : public QDialog {
    Q_OBJECT
public:
    // The prompter shows the refusals and the "Confirm Delete" questions.
    explicit LayerWindow(platform::Prompter& prompter, QWidget* parent = nullptr);
    ~LayerWindow() override;

    // Follows the active view: the document and the index of its shown frame.
    void setDocument(CAnimDoc* doc, int frameIndex);
    // Called before "Calculate" changes the alpha channel.
    void setEraseToolPreview(std::function<void()> erase);

    LayerEditorModel& model() { return model_; }

    // Centres the window, then moves it so its right edge is 90 pixels left
    // of the main window's right edge.
    void placeBeside(const QWidget* mainWindow);

public slots:
    // Re-reads the document (after painting, undo, a frame change...).
    void refresh();

signals:
    // After every change the window made to the document.
    void documentChanged();
    // The alpha channel became, or stopped being, the edited image (the
    // small palette window is shown only while it is).
    void alphaSelectionChanged(bool selected);
    // The mouse left the window: focus goes back to the served view.
    void returnFocusToView();

protected:
    void leaveEvent(QEvent* event) override;

private:
    void build();
    void clickSlot(int slot);
    void clickAlpha();
    void afterAction();

    LayerEditorModel model_;
    struct SlotControls {
        QLabel* caption = nullptr;
        LayerThumbnail* thumbnail = nullptr;
        QCheckBox* show = nullptr;
        QLineEdit* opacity = nullptr;
        QLabel* percent = nullptr;
    };
    std::array<SlotControls, LayerEditorModel::kSlots> slots_{};
    QScrollBar* scroll_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* swap_ = nullptr;
    QLabel* alphaLabel_ = nullptr;
    LayerThumbnail* alphaThumbnail_ = nullptr;
    QCheckBox* alphaShow_ = nullptr;
    QPushButton* alphaButton_ = nullptr;
    QPushButton* calculate_ = nullptr;
    bool refreshing_ = false;
    bool alphaWasSelected_ = false;
};

}  // namespace pixmara::ui
