/*
 * Binds three clipboard commands to lambdas that share one QtClipboard. Copy and Paste Into work
 * on the active view's shown frame and do nothing without one. Paste As New builds a new document
 * from the clipboard and hands it to the context only if both building and pasting succeed.
 * WindowClipboardHooks lets the paste flows end the tool preview and redraw the document's views
 * and the layer window.
 */
#include "view/ui/ClipboardBindings.h"

#include <QApplication>
#include <memory>

#include "image/NewDocument.h"
#include "image/ui/CommandContext.h"
#include "layers/CompiledImage.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPrompter.h"
#include "view/ClipboardCommands.h"
#include "view/PlaybackView.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

// followDocumentsInPasteText looks up kPasteNewImage to change its menu text.
constexpr int kCopyImage = 33621, kPasteNewImage = 33622, kPasteIntoImage = 33652;

class WindowClipboardHooks final : public ClipboardHooks {
public:
    explicit WindowClipboardHooks(PaintingHost& painting) : painting_(painting) {}
    void endToolAction() override { painting_.painter().previewOff(); }
    void imageChanged(CAnimDoc& doc) override {
        // Compiled images are dropped before the views redraw, so no view draws the old composite.
        invalidateCompiledImages(doc);
        updateAllViews(doc, nullptr);
        painting_.layerWindow().refresh();
    }

private:
    PaintingHost& painting_;
};

}  // namespace

void installClipboardBindings(CommandContext& context, PaintingHost& painting) {
    CommandRegistry& commands = context.commands();
    // Each lambda holds a copy of the shared pointer, so the clipboard lives as long as the
    // bindings.
    auto clipboard = std::make_shared<platform::QtClipboard>();
    commands.bind(kCopyImage, [&context, &painting, clipboard] {
        CBitmapEditView* view = painting.activeView();
        if (!view || !view->shownFrame()) return;
        // The brush preview comes off and the view redraws before the copy,
        // so the clipboard gets what the screen shows.
        PainterState& painter = painting.painter();
        painter.previewOff();
        // The flag is set for the repaint and the copy and cleared once the copy has returned.
        painter.engine.clipboardCopyPending = true;
        view->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool copied = copyImageToClipboard(*view->shownFrame(), *clipboard);
        QApplication::restoreOverrideCursor();
        painter.engine.clipboardCopyPending = false;
        // Failure is reported only for a picture with width; copying an empty image fails
        // silently.
        if (!copied && view->shownFrame()->editedImage().Width() > 0) tellCopyFailed(context.prompter());
    });

    commands.bind(kPasteNewImage, [&context, &painting, clipboard] {
        // If any step fails the unique_ptr destroys the new document and nothing is adopted.
        auto doc = std::make_unique<CAnimDoc>();
        NewDocumentContext newContext = context.newDocumentContext();
        if (!BuildNewDocument(*doc, kNewFromClipboard, newContext)) return;
        AnimFrame* frame = doc->currentFramePtr();
        WindowClipboardHooks hooks(painting);
        if (!frame || !pasteAsNewImage(*doc, *frame, *clipboard, context.prompter(), hooks)) return;
        painting.painter().tools.previewSkip = 10;
        context.adoptDocument(std::move(doc));
    });

    commands.bind(kPasteIntoImage, [&context, &painting, clipboard] {
        CBitmapEditView* view = painting.activeView();
        if (!view || !view->shownFrame()) return;
        WindowClipboardHooks hooks(painting);
        pasteIntoCurrentImage(view->document(), *view->shownFrame(), *clipboard, context.prompter(), hooks);
    });
}

void followDocumentsInPasteText(CommandRegistry& commands, bool hasDocument) {
    // Without a registered action for the id the text is left alone.
    if (QAction* paste = commands.find(kPasteNewImage))
        paste->setText(hasDocument ? "&Paste Image From Clipboard As New Image" : "&Paste Image From Clipboard");
}

}  // namespace pixmara::ui
