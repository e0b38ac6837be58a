// The animation windows of the main window: the animation editor (key 0,
// and "Batch Image Viewer" for batch documents), "Compose Animation
// Sequen&ce...", the onion skin toggle and its settings, and "Export
// Sprite S&heet..." in the File menu of animation documents.

#include <memory>

#include <QMdiArea>
#include <QMenu>

#include "anim/AviDocument.h"
#include "anim/ui/AnimActions.h"
#include "anim/ui/AnimationEditorWindow.h"
#include "anim/ui/OnionSkinController.h"
#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "batch/ComposeSequence.h"
#include "batch/SpriteSheet.h"
#include "batch/ui/SpriteSheetWindow.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtProgress.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {
constexpr int kCmdComposeSequence = 32756;
constexpr int kCmdOnionSkin = 34960;
constexpr int kCmdOnionSkinSettings = 34961;
constexpr int kCmdExportSpriteSheet = 34962;
}  // namespace

void MainWindow::registerAnimEditorCommands() {
    animEditor_ = new AnimationEditorWindow(settings_, this);
    registerToolWindow(animEditor_);
    // Movie frames still in the file hold no pixels: their thumbnails come
    // from the movie's second decoder, made once and kept.
    animEditor_->frameImage = [decoded = std::make_shared<COXDIB>()](AnimFrame& frame) -> const COXDIB* {
        if (!frame.fromFile || !frame.editedImage().IsEmpty()) return &frame.editedImage();
        for (const CAnimDoc* doc : CAnimDoc::openDocuments())
            for (size_t i = 0; i < doc->frames.size(); ++i)
                if (doc->frames[i].get() == &frame) {
                    *decoded = decodeThumbnail(*doc, int(i));
                    return decoded.get();
                }
        return &frame.editedImage();
    };
    animEditor_->keepThumbnail = [](const AnimFrame& frame) { return frame.fromFile && frame.editedImage().IsEmpty(); };
    connect(animActions_, &CAnimActions::animationEditorRequested, this, [this](CBitmapEditView* view) {
        // The command closes the editor again when it is showing.
        if (animEditor_->isVisible()) animEditor_->close();
        else animEditor_->openFor(view);
    });
    // Key 0 works wherever the main window has the focus.
    commands_->adopt(int(FrameCommand::AnimationEditor), animActions_->action(FrameCommand::AnimationEditor));

    commands_->bind(kCmdComposeSequence, [this] {
        std::unique_ptr<CAnimDoc> doc = composeAnimationSequence(prompter_, *progress_, settings_);
        if (!doc) return;
        addDocument(std::move(doc));
        painting_->layerWindow().refresh();
    });

    registerOnionSkinWindow(prompter_);
    onionSkin_ = new OnionSkinController(settings_, prompter_, this);
    commands_->adopt(kCmdOnionSkin, onionSkin_->toggleAction());
    commands_->adopt(kCmdOnionSkinSettings, onionSkin_->settingsAction());

    registerSpriteSheetWindow(prompter_);
    commands_->bind(kCmdExportSpriteSheet, [this] {
        if (CBitmapEditView* view = painting_->activeView()) exportSpriteSheetCommand(view->document(), prompter_, settings_);
    });
}

void MainWindow::followActiveViewInAnimWindows(CBitmapEditView* view) {
    if (animEditor_ && view) animEditor_->serve(view);
}

void MainWindow::attachAnimWindows(CBitmapEditView* view) {
    if (onionSkin_) onionSkin_->attach(view);
}

void MainWindow::updateAnimEditorMenus() {
    // The sprite sheet is offered for animations, not for batches.
    auto* window = qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
    const bool animation = window && !window->document().isBatch;
    if (QAction* sheet = commands_->find(kCmdExportSpriteSheet)) sheet->setVisible(animation);
}

void MainWindow::openBatchImageViewer() {
    CBitmapEditView* view = painting_->activeView();
    if (view && view->document().isBatch) animEditor_->openFor(view);
}

}  // namespace pixmara::ui
