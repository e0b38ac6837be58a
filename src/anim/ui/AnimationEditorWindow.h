#pragma once
// The animation editor (dialog 164, "Animation Editor"; "Batch Image
// Viewer" in a batch document): a modeless window with a strip of eight
// frame thumbnails, the scroll bar that moves it, Add, Remove and Swap, and
// the "Play at" rate. It serves the active edit view, follows Show Frame
// through the animation editor hooks, hides while its document plays and
// returns at Stop when it was open.
//
// The window is built once and then shown and hidden. Thumbnails come from
// frameImage (by default the frame's edited image); frames for which
// keepThumbnail answers true (frames read on the fly from a movie) are
// scaled once and the small picture is kept for as long as the frame lives.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <optional>
#include <unordered_map>

#include "anim/AnimationStrip.h"
#include "view/PlaybackView.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class CBitmapEditView;
class AnimationStripWidget;

class AnimationEditorWindow : public QDialog, public AnimationEditorHooks {
    Q_OBJECT
public:
    AnimationEditorWindow(SettingsStore& settings, QWidget* mainWindow);
    ~AnimationEditorWindow() override;

    // "Animation Editor" (key 0) and "Batch Image Viewer": opens or shows
    // the window for the view; nothing while an animation plays.
    void openFor(CBitmapEditView* view);
    // The active view changed: the window serves it from now on.
    void serve(CBitmapEditView* view);
    CBitmapEditView* servedView() const { return view_; }
    const AnimationStrip* strip() const { return strip_ ? &*strip_ : nullptr; }
    bool viewerForm() const { return viewerForm_; }

    // The picture a cell shows for a frame, and whether its thumbnail is
    // made once and kept (frames decoded from a movie on demand).
    std::function<const COXDIB*(AnimFrame&)> frameImage;
    std::function<bool(const AnimFrame&)> keepThumbnail;

    // The strip's widget (its cells are clicked in tests and by the user).
    QWidget* stripWidget() const;
    // The centre of cell k in the strip widget's coordinates.
    QPoint cellCentre(int cell) const;

    // AnimationEditorHooks
    void refreshEditors(CAnimDoc& doc) override;
    void refreshForShownFrame(CAnimDoc& doc) override;
    bool editorOpen() const override { return open_; }
    void setEditorOpen(bool open) override { open_ = open; }
    void showEditorAgain() override;
    void repaintEditor() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class AnimationStripWidget;
    void refresh();
    void syncScrollBar();
    void applyForm();
    void hideWhilePlaying();
    void cellClicked(int cell);
    void scrolled(int position);
    void rateEdited(const QString& text);
    void runFrameCommand(FrameCommand command);
    void endSwap();
    // The thumbnail of a frame fitted into a cell, or a null image.
    QImage thumbnailOf(AnimFrame& frame);
    void forgetStaleThumbnails();

    SettingsStore& settings_;
    QWidget* main_;
    QPointer<CBitmapEditView> view_;
    std::optional<AnimationStrip> strip_;
    bool open_ = false;
    bool placed_ = false;
    bool viewerForm_ = false;
    bool syncing_ = false;
    std::unordered_map<uint64_t, QImage> kept_;  // by frame serial
    // Each document's first visible frame while the window serves another.
    std::unordered_map<const CAnimDoc*, int> firstOf_;

    AnimationStripWidget* stripWidget_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* swap_ = nullptr;
    QLabel* playAt_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLabel* perSecond_ = nullptr;
};

}  // namespace pixmara::ui
