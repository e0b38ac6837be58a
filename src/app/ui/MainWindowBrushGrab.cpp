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

void MainWindow::registerBrushGrabCommands() {
    registerAnimatedBrushSettingsWindow(prompter_);
    PainterState& painter = painting_->painter();
    for (const auto& [id, tip] : {std::pair{32785, "Grab Square Brush"}, std::pair{32787, "Grab Shaped Brush"}}) {
        const int toolId = id;
        QAction* action = commands_->add(toolId, tip, tip, [this, &painter, toolId] {
            painter.chooseTool(ToolId(toolId));
            syncToolButtons();
        });
        action->setProperty("needsDocument", true);
        action->setStatusTip(QString::fromUtf8(toolButtonPrompt(ToolId(toolId))));
    }

    auto add = [&](int id, const char* text, std::function<void()> run) {
        QAction* action = commands_->add(id, text, "", std::move(run));
        action->setProperty("needsDocument", true);
        return action;
    };
    // The brush preview comes back at the cursor once the brush changed.
    auto redrawPreview = [this] {
        if (CBitmapEditView* view = painting_->activeView()) {
            view->replayMouse();
            view->update();
        }
    };
    add(33662, "Copy Whole Image Into Brush\tCtrl+A", [&painter, redrawPreview] {
        copyWholeImageIntoBrush(painter);
        redrawPreview();
    });
    add(33620, "Make New Image From Brush\tM", [this, &painter] {
        CBitmapEditView* view = painting_->activeView();
        if (!view || !view->shownFrame()) return;
        NewDocumentContext context{settings_, prompter_, counters_, activePaintFrame()};
        auto doc = makeNewImageFromBrush(painter.brush, view->shownFrame()->editedImage(), context);
        if (!doc) return;
        painter.tools.previewSkip = 10;
        addDocument(std::move(doc));
    });
    QAction* animated = add(33543, "Use Animated Brushes", [this, &painter] {
        commands_->find(33543)->setChecked(toggleAnimatedBrushes(painter));
        syncToolButtons();
    });
    animated->setCheckable(true);
    animated->setChecked(painter.settings.animatedBrush);
    add(33539, "Animated Brush Settings", [this, &painter] {
        animatedBrushSettingsCommand(painter, prompter_, settings_);
    });
    add(33540, "Next Frame In Animated Brush\t8", [&painter, redrawPreview] {
        nextBrushFrame(painter);
        redrawPreview();
    });
    add(33541, "Previous Frame In Animated Brush\t7", [&painter, redrawPreview] {
        previousBrushFrame(painter);
        redrawPreview();
    });
    add(33542, "First Frame In Animated Brush\t9", [&painter, redrawPreview] {
        firstBrushFrame(painter);
        redrawPreview();
    });
    add(33517, "Load Brush", [this, &painter, redrawPreview] {
        if (loadBrushCommand(painter, prompter_, settings_)) syncToolButtons();
        redrawPreview();
    });
    add(33518, "Save Brush As", [this, &painter] { saveBrushAsCommand(painter, prompter_, settings_); });
}

void MainWindow::addBrushGrabMenuItems(QMenu* brush) {
    brush->addSeparator();
    for (int id : {33662, 33620, 0, 33543, 33539, 33540, 33541, 33542, 0, 33517, 33518}) {
        if (id == 0) brush->addSeparator();
        else brush->addAction(commands_->find(id));
    }
}

}  // namespace pixmara::ui
