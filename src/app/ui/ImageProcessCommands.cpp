/*
 * Turns each row of the process table into a bound command. When run, the command takes the active
 * view's shown frame, switches the brush preview off, and hands a ProcessContext to
 * runProcessCommand. WindowProcessHooks is the window-side callback object in that context. After
 * an image change it redraws, invalidates compiled images, and refreshes the views and the layer
 * window. After a palette change it refreshes the painting windows, and it shows a wait cursor
 * from beginWait to endWait.
 */
#include "app/ui/ImageProcessCommands.h"

#include <QApplication>

#include "app/ui/CommandRegistry.h"
#include "layers/CompiledImage.h"
#include "layers/ui/LayerWindow.h"
#include "platform/qt/QtPrompter.h"
#include "process/ProcessCommands.h"
#include "process/ui/ProcessWindows.h"
#include "view/PlaybackView.h"
#include "view/ui/PaintingHost.h"
#include "view/ui/PaintingWindows.h"

namespace pixmara::ui {

namespace {

// The views' and windows' side of a command.
class WindowProcessHooks final : public ProcessHooks {
public:
    // Holds only a reference to the painting host; one object is built on the stack for each
    // command run, so it lives no longer than that run.
    explicit WindowProcessHooks(PaintingHost& painting) : painting_(painting) {}
    void showFrame(CAnimDoc& doc) override {
        CBitmapEditView* view = painting_.activeView();
        // Only the active view is redrawn, and only when it shows the document the operation ran
        // on.
        if (view && &view->document() == &doc) view->showFrame(doc.currentFrame);
    }
    void imageChanged(CAnimDoc& doc) override {
        // Compiled images are invalidated before the views redraw, so the redraw does not use
        // images compiled before the change.
        invalidateCompiledImages(doc);
        updateAllViews(doc, nullptr);
        painting_.layerWindow().refresh();
    }
    void paletteChanged(CAnimDoc&) override { painting_.windows().refresh(); }
    void beginWait() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void endWait() override { QApplication::restoreOverrideCursor(); }

private:
    PaintingHost& painting_;
};

}  // namespace

void registerImageProcessCommands(CommandRegistry& commands, PaintingHost& painting, QtPrompter& prompter,
                                  SettingsStore& settings) {
    registerProcessWindows(prompter);
    for (const ProcessOperation& row : processOperations()) {
        // The operation is copied out of the row so the closure keeps its own value rather than
        // referring to the table entry.
        const ProcessOp op = row.op;
        // painting, prompter and settings are captured by reference, so they must outlive every
        // command bound here.
        commands.bind(row.commandId, [&painting, &prompter, &settings, op] {
            CBitmapEditView* view = painting.activeView();
            // With no active view, or a view showing no frame, the command does nothing.
            if (!view || !view->shownFrame()) return;
            painting.painter().previewOff();  // the brush preview must not be filtered into the picture
            WindowProcessHooks hooks(painting);
            ProcessContext context{view->document(), view->shownFrame(), prompter, painting.painter().randomSource(),
                                   settings, hooks};
            runProcessCommand(op, context);
        });
    }
}

}  // namespace pixmara::ui
