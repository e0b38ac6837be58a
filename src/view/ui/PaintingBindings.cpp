#include "view/ui/PaintingBindings.h"

#include <QCursor>
#include <functional>

#include "image/ui/CommandContext.h"
#include "layers/LayerServices.h"
#include "layers/MergeLayers.h"
#include "layers/ui/LayerWindow.h"
#include "layers/ui/MergeLayersWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "view/PainterState.h"
#include "view/PlaybackView.h"
#include "view/ToolSettingsCommands.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"
#include "view/ui/ToolSettingsWindows.h"
#include "view/ui/PaintingWindows.h"
#include "view/ui/ToolCursors.h"

namespace pixmara::ui {

namespace {

// The tool buttons show the painter's tool and its toggles, also when a
// choice was refused or a one-shot returned to the previous tool.
void syncToolButtons(CommandRegistry& commands, PaintingHost& painting) {
    const PainterState& painter = painting.painter();
    const int current = int(painter.currentId());
    for (int id = 32775; id <= 32792; ++id)
        if (QAction* a = commands.find(id)) a->setChecked(showsCheckMark(ToolId(id), ToolId(current)));
    if (QAction* a = commands.find(32793)) a->setChecked(painter.settings.stencilOn);
    if (QAction* a = commands.find(32794)) a->setChecked(painter.settings.symmetryOn);
    if (QAction* a = commands.find(32795)) a->setChecked(painter.settings.scrollPushOn);
    if (CBitmapEditView* view = painting.activeView()) {
        view->setToolCursor(toolCursor(painter));
        view->setMagnifySettings(painter.settings.magnifyType, painter.settings.magnifyFixed);
    }
}

}  // namespace

void installPaintingBindings(CommandContext& context, PaintingHost& painting) {
    CommandRegistry& commands = context.commands();
    PainterState& painter = painting.painter();
    registerPaintingDialogs(context.prompter());
    context.prompter().registerDialog<MergeLayersDialog>(
        [](QWidget* parent, MergeLayersDialog& d) { return runMergeLayersWindow(d, parent); });
    QObject::connect(&painting, &PaintingHost::toolSwitched, &commands,
                     [&commands, &painting] { syncToolButtons(commands, painting); });
    auto chooseTool = [&painter, &painting](ToolId id) {
        painter.chooseTool(id);
        painting.toolsChanged();
    };
    // The tool-bar buttons that choose a tool or run a one-shot tool.
    for (const int toolId : {32775, 32779, 32792, 32784, 32781, 32780, 32782, 32783, 32777, 32788, 32778, 32790, 32791,
                             32789, 32793, 32794, 32798, 32795, 32797, 32800, 32801, 32776, 32785, 32787})
        commands.bind(toolId, [chooseTool, toolId] { chooseTool(ToolId(toolId)); });
    commands.bind(33640, [&painting] { painting.showLayerWindow(); });
    commands.bind(33661, [&context, &painting] {
        CBitmapEditView* view = painting.activeView();
        if (!view || !view->shownFrame()) return;
        painting.painter().previewOff();  // the merged picture must not keep the brush preview
        LayerServices services;
        services.prompter = &context.prompter();
        mergeLayers(view->document(), view->shownFrame(), services);
        painting.layerWindow().refresh();
        updateAllViews(view->document(), nullptr);
    });

    // The Edit menu's own commands run without changing the tool. Its
    // Clear always clears the current frame alone.
    // The Backspace key is the tool-bar Clear Image, which asks an animation
    // for the range; the menu only shows the key beside its Clear.
    for (const int command : {57643, 57644, 57632})
        commands.bind(command, [&painting, command] { painting.editCommands().runCommand(command); });

    // Brush commands and their keys.
    commands.bind(33639, [chooseTool] { chooseTool(ToolId::Paint); });
    commands.bind(33583, [&painter] { painter.useSinglePixelBrush(); });
    commands.bind(33582, [&painter] { painter.restorePreviousBrush(); });
    commands.bind(33544, [&painter] { painter.singleColour(); });
    commands.bind(33651, [&painting] { painting.windows().showBrushSelector(false); });
    commands.bind(32895, [&painter] { settingsCommand(painter, 32895); });
    auto pickUnderCursor = [&painting, &painter](bool background) {
        CBitmapEditView* view = painting.activeView();
        if (!view) return;
        const QPoint p = view->mapFromGlobal(QCursor::pos());
        const ImagePoint at = view->viewport().toImage(p.x(), p.y());
        painter.pickColourUnderCursor(background, Point{at.x, at.y});
        view->update();
    };
    commands.bind(33659, [pickUnderCursor] { pickUnderCursor(false); });
    commands.bind(33658, [pickUnderCursor] { pickUnderCursor(true); });
}

}  // namespace pixmara::ui
