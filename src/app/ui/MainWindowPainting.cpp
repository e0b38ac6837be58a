// The main window's painting commands: the tool buttons, the layer
// commands, the Edit menu's Undo, Redo and Clear, the brush commands and
// their keys, and the tool buttons following the painter.
#include <QCursor>
#include <functional>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "layers/LayerServices.h"
#include "layers/MergeLayers.h"
#include "layers/ui/LayerWindow.h"
#include "view/PainterState.h"
#include "view/ToolSettingsCommands.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"
#include "view/ui/PaintingWindows.h"
#include "view/ui/ToolCursors.h"

namespace pixmara::ui {

void MainWindow::registerPaintingCommands() {
    PainterState& painter = painting_->painter();
    // The tool-bar buttons that choose a tool or run a one-shot tool.
    for (const int toolId : {32775, 32779, 32792, 32784, 32781, 32780, 32782, 32783, 32777, 32788, 32778, 32790, 32791,
                             32789, 32793, 32794, 32798, 32795, 32797, 32800, 32801, 32776}) {
        commands_->bind(toolId, [this, &painter, toolId] {
            painter.chooseTool(ToolId(toolId));
            syncToolButtons();
        });
    }
    commands_->bind(33640, [this] { painting_->showLayerWindow(); });
    commands_->bind(33661, [this] {
        CBitmapEditView* view = painting_->activeView();
        if (!view || !view->shownFrame()) return;
        painting_->painter().previewOff();  // the merged picture must not keep the brush preview
        LayerServices services;
        services.prompter = &prompter_;
        mergeLayers(view->document(), view->shownFrame(), services);
        painting_->layerWindow().refresh();
        updateAllViews(view->document(), nullptr);
    });

    commands_->bind(33608, [this] {
        changeNumberOfColoursCommand(false);
    });

    // The Edit menu's own commands run without changing the tool. Its
    // Clear always clears the current frame alone.
    // The Backspace key is the tool-bar Clear Image, which asks an animation
    // for the range; the menu only shows the key beside its Clear.
    for (const int command : {57643, 57644, 57632})
        commands_->bind(command, [this, command] { painting_->editCommands().runCommand(command); });

    // Brush commands and their keys.
    auto add = [&](int id, std::function<void()> run) { commands_->bind(id, std::move(run)); };
    add(33639, [this, &painter] {
        painter.chooseTool(ToolId::Paint);
        syncToolButtons();
    });
    add(33583, [&painter] { painter.useSinglePixelBrush(); });
    add(33582, [&painter] { painter.restorePreviousBrush(); });
    add(33544, [&painter] { painter.singleColour(); });
    add(33651, [this] { painting_->windows().showBrushSelector(false); });
    add(32895, [&painter] { settingsCommand(painter, 32895); });
    auto pickUnderCursor = [this, &painter](bool background) {
        CBitmapEditView* view = painting_->activeView();
        if (!view) return;
        const QPoint p = view->mapFromGlobal(QCursor::pos());
        const ImagePoint at = view->viewport().toImage(p.x(), p.y());
        painter.pickColourUnderCursor(background, Point{at.x, at.y});
        view->update();
    };
    add(33659, [pickUnderCursor] { pickUnderCursor(false); });
    add(33658, [pickUnderCursor] { pickUnderCursor(true); });
}

void MainWindow::syncToolButtons() {
    // The tool buttons show the painter's tool and its toggles, also when a
    // choice was refused or a one-shot returned to the previous tool.
    const PainterState& painter = painting_->painter();
    const int current = int(painter.currentId());
    for (int id = 32775; id <= 32792; ++id)
        if (QAction* a = commands_->find(id)) a->setChecked(showsCheckMark(ToolId(id), ToolId(current)));
    if (QAction* a = commands_->find(32793)) a->setChecked(painter.settings.stencilOn);
    if (QAction* a = commands_->find(32794)) a->setChecked(painter.settings.symmetryOn);
    if (QAction* a = commands_->find(32795)) a->setChecked(painter.settings.scrollPushOn);
    if (CBitmapEditView* view = painting_->activeView()) {
        view->setToolCursor(toolCursor(painter));
        view->setMagnifySettings(painter.settings.magnifyType, painter.settings.magnifyFixed);
    }
}

}  // namespace pixmara::ui
