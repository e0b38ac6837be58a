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
// Bound below to exportPaletteCommand, as kCmdImportPalette is to importPaletteCommand.
constexpr int kCmdExportPalette = 33701;

}  // namespace

// With no active view, or a view showing no frame, the result is an empty target. Callers check
// doc or valid() before using it.
PaletteTarget MainWindow::activePaletteTarget() const {
    CBitmapEditView* view = painting_->activeView();
    if (!view || !view->shownFrame()) return {};
    return PaletteTarget{&view->document(), view->shownFrame()};
}

// A new context is built for every command run, so it names the view active at that moment. Its
// callbacks hold this and the painter by reference, so the context must not outlive the window.
PaletteCommandContext MainWindow::paletteContext() {
    PainterState& painter = painting_->painter();
    return PaletteCommandContext{activePaletteTarget(), prompter_, [&painter] { painter.previewOff(); },
                                 [this] { paletteColoursEdited(); }, [&painter] { painter.coloursChanged(); }};
}

// Without an active frame nothing happens. Otherwise the cached compiled images are dropped before
// every view of the document repaints, so the repaint does not reuse the old images.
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
    // These callbacks let the palette windows reach the painter, the views and the tool-window
    // registry through the main window.
    palettes_->referencesChanged = [&painter] { painter.coloursChanged(); };
    palettes_->coloursEdited = [this] { paletteColoursEdited(); };
    palettes_->previewOff = [&painter] { painter.previewOff(); };
    // Gives the keyboard back to the active view. With no active view it does nothing.
    palettes_->returnFocus = [this] {
        if (CBitmapEditView* view = painting_->activeView()) {
            view->activateWindow();
            view->setFocus();
        }
    };
    palettes_->windowOpened = [this](QWidget* w) { registerToolWindow(w); };
    // These connections use this as their context object, so Qt drops them when the main window is
    // destroyed.
    connect(painting_, &PaintingHost::paletteToolClicked, this, [this] { palettes_->paletteTool(); });
    connect(painting_, &PaintingHost::paletteToolRightClicked, this, [this] { palettes_->paletteToolRightClick(); });
    // The target is looked up each time the signal arrives, so the windows follow the view active
    // then.
    connect(painting_, &PaintingHost::paletteColoursChanged, this, [this] {
        palettes_->follow(activePaletteTarget());
    });

    auto add = [this](int id, std::function<void()> run) { commands_->bind(id, std::move(run)); };
    // The Palette tool button: the bar, or the editor while the bar is open;
    // its right-click goes the other way (ToolChoice and the settings commands).
    commands_->bind(32786, [this, &painter] {
        // Goes through the painter like the other tool buttons. syncToolButtons then shows
        // whichever tool the painter kept.
        painter.chooseTool(ToolId::Palette);
        syncToolButtons();
    });
    add(33523, [this] { palettes_->toggleBar(); });
    add(33522, [this] { palettes_->toggleEditor(); });
    // Load, save, import and export differ only in the flow they run. Each builds a fresh context
    // and passes the settings along.
    add(33602, [this] {
        PaletteCommandContext context = paletteContext();
        loadPaletteCommand(context, settings_);
    });
    add(33601, [this] {
        PaletteCommandContext context = paletteContext();
        savePaletteAsCommand(context, settings_);
    });
    add(kCmdImportPalette, [this] {
        PaletteCommandContext context = paletteContext();
        importPaletteCommand(context, settings_);
    });
    add(kCmdExportPalette, [this] {
        PaletteCommandContext context = paletteContext();
        exportPaletteCommand(context, settings_);
    });
    // The palette and its transparent entry are copied, but the frames are only pointed at, so the
    // data must be used before the brush set changes. A brush without a palette or frames gives
    // nullopt.
    auto brushPalette = [&painter]() -> std::optional<BrushPaletteData> {
        BrushSet& set = painter.brush.paletteSet;
        if (!set.palette || set.frames.empty()) return std::nullopt;  // only a grabbed or loaded brush has a palette
        BrushPaletteData data;
        data.palette = *set.palette;
        data.transparent = set.transparent;
        data.frames = &set.frames;
        return data;
    };
    // With no brush palette the command stops before building a context. Only a remap that reports
    // success turns off the preview and repaints the active view.
    add(33509, [this, brushPalette, &painter] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        if (remapBrushPaletteToImagePalette(context, *brush)) {
            painter.previewOff();
            if (CBitmapEditView* view = painting_->activeView()) view->update();
        }
    });
    add(33508, [this, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        remapImagePaletteToBrushPalette(context, *brush);
    });
    add(33510, [this, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext context = paletteContext();
        useBrushPaletteCommand(context, *brush);
    });
    // After the foreground colour steps, the palette windows select the new foreground. 33585 does
    // the same.
    add(33586, [this] {
        PaletteCommandContext context = paletteContext();
        decrementForegroundCommand(context);
        palettes_->selectForeground();
    });
    add(33585, [this] {
        PaletteCommandContext context = paletteContext();
        incrementForegroundCommand(context);
        palettes_->selectForeground();
    });
    for (const auto& [id, order] : {std::pair{33546, PaletteOrder::LightToDark}, std::pair{33550, PaletteOrder::DarkToLight},
                                    std::pair{33548, PaletteOrder::GroupByHue}}) {
        // kind is a plain copy because C++17 lambdas cannot capture structured bindings.
        const PaletteOrder kind = order;
        add(id, [this, kind] {
            PaletteCommandContext context = paletteContext();
            orderPaletteCommand(context, kind);
        });
    }
}

// The order submenu goes in before the remap action 33509, then the separator goes before that
// action too. The menu then reads: colour steps, "Order Palette Colours", separator, remap.
QMenu* MainWindow::buildPaletteMenu(QMenu* brushMenu) {
    auto* palette = menuBar()->addMenu("&Palette");
    commands_->fillMenu(palette, Menu::Palette);
    // The order submenu stands in its own group after the colour steps.
    QAction* remaps = commands_->find(33509);
    QMenu* order = new QMenu("Order Palette Colours", palette);
    commands_->fillMenu(order, Menu::PaletteOrder);
    palette->insertMenu(remaps, order);
    palette->insertSeparator(remaps);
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
