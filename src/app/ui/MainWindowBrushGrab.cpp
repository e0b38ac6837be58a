// The main window's brush grabbing commands: the two grab tools, Copy Whole
// Image Into Brush, Make New Image From Brush, the animated brush commands
// and their keys, and the brush files.

#include <QMenu>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "brush/BrushImage.h"
#include "formats/BrushFileDialogs.h"
#include "view/AnimatedBrushCommands.h"
#include "view/BrushGrabCommands.h"
#include "view/PainterState.h"
#include "view/ui/AnimatedBrushSettingsWindow.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

// The lambdas keep a reference to the painter state owned by the painting host, so that state has
// to live as long as the bound commands.
void MainWindow::registerBrushGrabCommands() {
    registerAnimatedBrushSettingsWindow(prompter_);
    PainterState& painter = painting_->painter();
    // Both command ids are cast straight to ToolId, so each id must equal the value of the grab
    // tool it selects.
    for (const int toolId : {32785, 32787}) {
        commands_->bind(toolId, [this, &painter, toolId] {
            painter.chooseTool(ToolId(toolId));
            syncToolButtons();
        });
    }

    // Returns the bound QAction, which the animated brush toggle needs for its check mark.
    auto add = [&](int id, std::function<void()> run) { return commands_->bind(id, std::move(run)); };
    // The brush preview comes back at the cursor once the brush changed.
    auto redrawPreview = [this] {
        if (CBitmapEditView* view = painting_->activeView()) {
            view->replayMouse();
            view->update();
        }
    };
    add(33662, [&painter, redrawPreview] {
        copyWholeImageIntoBrush(painter);
        redrawPreview();
    });
    add(33620, [this, &painter] {
        CBitmapEditView* view = painting_->activeView();
        // With no active view or no frame shown, there is no image to pair with the brush, so
        // nothing happens.
        if (!view || !view->shownFrame()) return;
        NewDocumentContext context{settings_, prompter_, counters_, activePaintFrame()};
        auto doc = makeNewImageFromBrush(painter.brush, view->shownFrame()->editedImage(), context);
        if (!doc) return;
        // The preview skip is set only once a document was really made, just before it joins the
        // window.
        painter.tools.previewSkip = 10;
        addDocument(std::move(doc));
    });
    QAction* animated = add(33543, [this, &painter] {
        // The check mark takes the state that the toggle returns, so the menu and the painter
        // settings cannot drift apart.
        commands_->find(33543)->setChecked(toggleAnimatedBrushes(painter));
        syncToolButtons();
    });
    // The first check mark comes from the stored setting, before any toggle has run.
    animated->setChecked(painter.settings.animatedBrush);
    add(33539, [this, &painter] {
        animatedBrushSettingsCommand(painter, prompter_, settings_);
    });
    add(33540, [&painter, redrawPreview] {
        nextBrushFrame(painter);
        redrawPreview();
    });
    add(33541, [&painter, redrawPreview] {
        previousBrushFrame(painter);
        redrawPreview();
    });
    add(33542, [&painter, redrawPreview] {
        firstBrushFrame(painter);
        redrawPreview();
    });
    add(33517, [this, &painter, redrawPreview] {
        // The tool buttons are synced only after a load that succeeded, but the preview is redrawn
        // either way.
        if (loadBrushCommand(painter, prompter_, settings_)) syncToolButtons();
        redrawPreview();
    });
    add(33518, [this, &painter] { saveBrushAsCommand(painter, prompter_, settings_); });
}



}  // namespace pixmara::ui
