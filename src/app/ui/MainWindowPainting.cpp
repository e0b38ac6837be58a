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
    // The tools and tool-bar buttons that exist, with their tips.
    const std::pair<int, const char*> tools[] = {
        {32775, "Paint"}, {32779, "Pick Up A Colour"}, {32792, "Line"}, {32784, "Curve"},
        {32781, "Unfilled Square"}, {32780, "Filled Square"}, {32782, "Unfilled Circle"}, {32783, "Filled Circle"},
        {32777, "Fill"}, {32788, "Spray"}, {32778, "Magnify"}, {32790, "Handle Image"}, {32791, "Crop"},
        {32789, "Text"},
        {32793, "Colour Stencil"}, {32794, "Symmetry Pattern"}, {32798, "Brush Special Effects"},
        {32795, "Scroll Push"}, {32797, "Clear Image"}, {32800, "Undo"}, {32801, "Redo"},
        {32776, "Red Eye Filter"}};
    for (const auto& [id, tip] : tools) {
        const int toolId = id;
        QAction* action = commands_->add(toolId, tip, tip, [this, &painter, toolId] {
            painter.chooseTool(ToolId(toolId));
            syncToolButtons();
        });
        action->setProperty("needsDocument", true);
        action->setStatusTip(QString::fromUtf8(toolButtonPrompt(ToolId(toolId))));
    }
    commands_->add(33640, "Layer Editor\tL", "Layer Editor", [this] { painting_->showLayerWindow(); })
        ->setProperty("needsDocument", true);
    commands_->add(33661, "Merge Layers/Alpha Channel", "Merge Layers/Alpha Channel", [this] {
        CBitmapEditView* view = painting_->activeView();
        if (!view || !view->shownFrame()) return;
        painting_->painter().previewOff();  // the merged picture must not keep the brush preview
        LayerServices services;
        services.prompter = &prompter_;
        mergeLayers(view->document(), view->shownFrame(), services);
        painting_->layerWindow().refresh();
        updateAllViews(view->document(), nullptr);
    })->setProperty("needsDocument", true);

    commands_->add(33608, "Change Number Of Colours", "Change Number Of Colours", [this] {
        changeNumberOfColoursCommand(false);
    })->setProperty("needsDocument", true);

    // The Edit menu's own commands run without changing the tool. Its
    // Clear always clears the current frame alone.
    for (const auto& [id, text] : {std::pair{57643, "&Undo\tCtrl+Z"}, std::pair{57644, "&Redo\tCtrl+Y"},
                                   std::pair{57632, "Clear\tBackspace"}}) {
        const int command = id;
        commands_->add(command, text, "", [this, command] { painting_->editCommands().runCommand(command); })
            ->setProperty("needsDocument", true);
    }
    // The Backspace key is the tool-bar Clear Image, which asks an animation
    // for the range; the menu only shows the key beside its Clear.
    commands_->find(57644)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QAction* clearMenu = commands_->find(57632);
    clearMenu->setShortcut({});
    clearMenu->setText("Clear\tBackspace");
    QAction* clearButton = commands_->find(32797);
    clearButton->setShortcut(QKeySequence(Qt::Key_Backspace));
    clearButton->setShortcutContext(Qt::WindowShortcut);

    // Brush commands and their keys.
    auto add = [&](int id, const char* text, std::function<void()> run) {
        commands_->add(id, text, "", std::move(run))->setProperty("needsDocument", true);
    };
    add(33639, "Use Paint Tool\tA", [this, &painter] {
        painter.chooseTool(ToolId::Paint);
        syncToolButtons();
    });
    add(33583, "Use Single Pixel Brush\tE", [&painter] { painter.useSinglePixelBrush(); });
    add(33582, "Restore Previous Brush\tR", [&painter] { painter.restorePreviousBrush(); });
    add(33544, "Single Colour", [&painter] { painter.singleColour(); });
    add(33651, "Brush Selector", [this] { painting_->windows().showBrushSelector(false); });
    add(32895, "Quick Brush Selector\tQ", [&painter] { settingsCommand(painter, 32895); });
    auto pickUnderCursor = [this, &painter](bool background) {
        CBitmapEditView* view = painting_->activeView();
        if (!view) return;
        const QPoint p = view->mapFromGlobal(QCursor::pos());
        const ImagePoint at = view->viewport().toImage(p.x(), p.y());
        painter.pickColourUnderCursor(background, Point{at.x, at.y});
        view->update();
    };
    add(33659, "Pick Colour\tC", [pickUnderCursor] { pickUnderCursor(false); });
    add(33658, "Pick Background Colour\tShift+C", [pickUnderCursor] { pickUnderCursor(true); });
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
