// The "&Palette" menu, the palette windows and the palette commands of the
// "&Brush" menu: each command builds the context of the active view and
// runs its flow from colour/ or formats/.

#include <QMenu>
#include <QMenuBar>

#include "app/ui/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "colour/PaletteCommands.h"
#include "colour/ui/PaletteBarAndEditor.h"
#include "formats/PaletteFileDialogs.h"
#include "layers/CompiledImage.h"
#include "view/PlaybackView.h"
#include "view/ToolTraits.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

// Our own commands, beside the palette file commands.
constexpr int kCmdImportPalette = 33700;
constexpr int kCmdExportPalette = 33701;

}  // namespace

PaletteTarget MainWindow::activePaletteTarget() const {
    CBitmapEditView* view = painting_->activeView();
    if (!view || !view->shownFrame()) return {};
    return PaletteTarget{&view->document(), view->shownFrame()};
}

PaletteCommandContext MainWindow::paletteContext() {
    PainterState& painter = painting_->painter();
    return PaletteCommandContext{activePaletteTarget(), prompter_, [&painter] { painter.previewOff(); },
                                 [this] { paletteColoursEdited(); }, [&painter] { painter.coloursChanged(); }};
}

void MainWindow::paletteColoursEdited() {
    const PaletteTarget target = activePaletteTarget();
    if (!target.doc) return;
    invalidateCompiledImages(*target.doc);
    updateAllViews(*target.doc, nullptr);
    // A true-colour brush paints with the colour table's entries.
    painting_->painter().coloursChanged();
    palettes_->refresh();
}

void MainWindow::registerPaletteCommands() {
    palettes_ = new PaletteBarAndEditor(prompter_, this);
    PainterState& painter = painting_->painter();
    palettes_->referencesChanged = [&painter] { painter.coloursChanged(); };
    palettes_->coloursEdited = [this] { paletteColoursEdited(); };
    palettes_->previewOff = [&painter] { painter.previewOff(); };
    palettes_->returnFocus = [this] {
        if (CBitmapEditView* view = painting_->activeView()) {
            view->activateWindow();
            view->setFocus();
        }
    };
    palettes_->windowOpened = [this](QWidget* w) { registerToolWindow(w); };
    connect(painting_, &PaintingHost::paletteToolClicked, this, [this] { palettes_->paletteTool(); });
    connect(painting_, &PaintingHost::paletteToolRightClicked, this, [this] { palettes_->paletteToolRightClick(); });
    connect(painting_, &PaintingHost::paletteColoursChanged, this, [this] {
        palettes_->follow(activePaletteTarget());
    });

    auto add = [this](int id, const char* text, std::function<void()> run) {
        commands_->add(id, text, "", std::move(run))->setProperty("needsDocument", true);
    };
    // The Palette tool button: the bar, or the editor while the bar is open;
    // its right-click goes the other way (ToolChoice and the settings commands).
    QAction* tool = commands_->add(32786, "Palette", "Palette", [this, &painter] {
        painter.chooseTool(ToolId::Palette);
        syncToolButtons();
    });
    tool->setProperty("needsDocument", true);
    tool->setStatusTip(QString::fromUtf8(toolButtonPrompt(ToolId::Palette)));
    add(33523, "Palette View\tP", [this] { palettes_->toggleBar(); });
    add(33522, "Palette Edit\tShift+P", [this] { palettes_->toggleEditor(); });
    add(33602, "Load Palette", [this] {
        PaletteCommandContext context = paletteContext();
        loadPaletteCommand(context, settings_);
    });
    add(33601, "Save Palette As", [this] {
        PaletteCommandContext context = paletteContext();
        savePaletteAsCommand(context, settings_);
    });
    add(kCmdImportPalette, "Import Palette...", [this] {
        PaletteCommandContext context = paletteContext();
        importPaletteCommand(context, settings_);
    });
    add(kCmdExportPalette, "Export Palette...", [this] {
        PaletteCommandContext context = paletteContext();
        exportPaletteCommand(context, settings_);
    });
    auto brushPalette = [&painter]() -> std::optional<BrushPaletteData> {
        BrushSet& set = painter.brush.paletteSet;
        if (!set.palette || set.frames.empty()) return std::nullopt;  // only a grabbed or loaded brush has a palette
        BrushPaletteData data;
        data.palette = *set.palette;
        data.transparent = set.transparent;
        data.frames = &set.frames;
        return data;
    };
    add(33509, "Remap Brush Palette To Image Palette", [this, brushPalette, &painter] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        if (remapBrushPaletteToImagePalette(context, *brush)) {
            painter.previewOff();
            if (CBitmapEditView* view = painting_->activeView()) view->update();
        }
    });
    add(33508, "Remap Image Palette To Brush Palette", [this, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        remapImagePaletteToBrushPalette(context, *brush);
    });
    add(33510, "Use Brush Palette", [this, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        useBrushPaletteCommand(context, *brush);
    });
    add(33586, "Decrement Foreground Colour Ref\t,", [this] {
        PaletteCommandContext context = paletteContext();
        decrementForegroundCommand(context);
        palettes_->selectForeground();
    });
    add(33585, "Increment Foreground Colour Ref\t.", [this] {
        PaletteCommandContext context = paletteContext();
        incrementForegroundCommand(context);
        palettes_->selectForeground();
    });
    for (const auto& [id, order] : {std::pair{33546, PaletteOrder::LightToDark}, std::pair{33550, PaletteOrder::DarkToLight},
                                    std::pair{33548, PaletteOrder::GroupByHue}}) {
        const PaletteOrder kind = order;
        const char* text = id == 33546 ? "Light To Dark" : id == 33550 ? "Dark To Light" : "Group R, G && B";
        add(id, text, [this, kind] {
            PaletteCommandContext context = paletteContext();
            orderPaletteCommand(context, kind);
        });
    }
}

QMenu* MainWindow::buildPaletteMenu(QMenu* brushMenu) {
    auto* palette = menuBar()->addMenu("&Palette");
    for (int id : {33523, 33522, 0, 33602, 33601, kCmdImportPalette, kCmdExportPalette, 0, 33586, 33585, 0})
        if (id == 0) palette->addSeparator();
        else palette->addAction(commands_->find(id));
    QMenu* order = palette->addMenu("Order Palette Colours");
    for (int id : {33546, 33550, 33548}) order->addAction(commands_->find(id));
    palette->addSeparator();
    for (int id : {33509, 33508, 33510}) palette->addAction(commands_->find(id));
    brushMenu->addSeparator();
    for (int id : {33509, 33508, 33510}) brushMenu->addAction(commands_->find(id));
    // The brush-palette exchanges need a palette image.
    auto updateEnabled = [this] {
        const PaletteTarget target = activePaletteTarget();
        const bool paletteImage = target.valid() && !target.trueColour();
        for (int id : {33509, 33508, 33510}) commands_->find(id)->setEnabled(paletteImage);
    };
    connect(palette, &QMenu::aboutToShow, this, updateEnabled);
    connect(brushMenu, &QMenu::aboutToShow, this, updateEnabled);
    return palette;
}

}  // namespace pixmara::ui
