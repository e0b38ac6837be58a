// The clipboard commands of the main window: Copy Image To Clipboard, Paste
// Image From Clipboard (as a new image) and Paste Clipboard Image Into
// Current Image. The flows live in view/ClipboardCommands; this file wires
// them to the menus, keys and tool-bar buttons.

#include <QApplication>
#include <QMenuBar>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "image/NewDocument.h"
#include "layers/CompiledImage.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtClipboard.h"
#include "view/ClipboardCommands.h"
#include "view/PlaybackView.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

constexpr int kCopyImage = 33621, kPasteNewImage = 33622, kPasteIntoImage = 33652;

class WindowClipboardHooks final : public ClipboardHooks {
public:
    explicit WindowClipboardHooks(PaintingHost& painting) : painting_(painting) {}
    void endToolAction() override { painting_.painter().previewOff(); }
    void imageChanged(CAnimDoc& doc) override {
        invalidateCompiledImages(doc);
        updateAllViews(doc, nullptr);
        painting_.layerWindow().refresh();
    }

private:
    PaintingHost& painting_;
};

}  // namespace

void MainWindow::registerClipboardCommands() {
    clipboard_ = std::make_unique<platform::QtClipboard>();
    commands_->bind(kCopyImage, [this] {
        CBitmapEditView* view = painting_->activeView();
        if (!view || !view->shownFrame()) return;
        // The brush preview comes off and the view redraws before the copy,
        // so the clipboard gets what the screen shows.
        PainterState& painter = painting_->painter();
        painter.previewOff();
        painter.engine.clipboardCopyPending = true;
        view->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        copyImageToClipboard(*view->shownFrame(), *clipboard_);
        QApplication::restoreOverrideCursor();
        painter.engine.clipboardCopyPending = false;
    });

    commands_->bind(kPasteNewImage, [this] {
        auto doc = std::make_unique<CAnimDoc>();
        NewDocumentContext context{settings_, prompter_, counters_, activePaintFrame()};
        if (!BuildNewDocument(*doc, kNewFromClipboard, context)) return;
        AnimFrame* frame = doc->currentFramePtr();
        WindowClipboardHooks hooks(*painting_);
        if (!frame || !pasteAsNewImage(*doc, *frame, *clipboard_, prompter_, hooks)) return;
        painting_->painter().tools.previewSkip = 10;
        addDocument(std::move(doc));
    });

    commands_->bind(kPasteIntoImage, [this] {
                       CBitmapEditView* view = painting_->activeView();
                       if (!view || !view->shownFrame()) return;
                       WindowClipboardHooks hooks(*painting_);
                       pasteIntoCurrentImage(view->document(), *view->shownFrame(), *clipboard_, prompter_, hooks);
                   });
}

void MainWindow::addNoDocumentEditMenu() {
    // With no document open the frame's own Edit menu offers the paste alone.
    noDocumentEdit_ = menuBar()->addMenu("&Edit");
    noDocumentEdit_->setObjectName("noDocumentEditMenu");
    commands_->fillMenu(noDocumentEdit_, Menu::EditWithoutDocument);
}

void MainWindow::updateClipboardMenus(bool hasDocument) {
    if (noDocumentEdit_) noDocumentEdit_->menuAction()->setVisible(!hasDocument);
    if (QAction* paste = commands_->find(kPasteNewImage))
        paste->setText(hasDocument ? "&Paste Image From Clipboard As New Image" : "&Paste Image From Clipboard");
}

}  // namespace pixmara::ui
