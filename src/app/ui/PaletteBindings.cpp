/*
 * Builds the palette bar and editor, binds the palette and brush-palette commands in the registry,
 * and arranges the Palette menu, all through a CommandContext and a PaintingHost. Each command
 * builds a new PaletteCommandContext from whatever view is active when it runs. That context's
 * callbacks turn off the brush preview, redraw after colour edits and refresh the painter's
 * colours. fillPaletteMenu looks up actions that installPaletteBindings binds, such as 33509, to
 * place its submenu and to enable the brush-palette exchanges. So the bindings are installed
 * before the menu is filled.
 */
#include "app/ui/PaletteBindings.h"

#include <QMenu>

#include "colour/ui/PaletteBarAndEditor.h"
#include "formats/PaletteFileDialogs.h"
#include "image/ui/CommandContext.h"
#include "layers/CompiledImage.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/QtPrompter.h"
#include "view/PlaybackView.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

namespace {

// Our own commands, beside the palette file commands.
constexpr int kCmdImportPalette = 33700;
// Bound below to exportPaletteCommand, as kCmdImportPalette is to importPaletteCommand.
constexpr int kCmdExportPalette = 33701;

// Without an active frame nothing happens. Otherwise the cached compiled images are dropped before
// every view of the document repaints, and only then do the painter and the palette windows catch
// up with the new colours.
void paletteColoursEdited(PaintingHost& painting, PaletteBarAndEditor& palettes) {
    const PaletteTarget target = activePaletteTarget(painting);
    if (!target.doc) return;
    invalidateCompiledImages(*target.doc);
    updateAllViews(*target.doc, nullptr);
    // A true-colour brush paints with the colour table's entries.
    painting.painter().coloursChanged();
    palettes.refresh();
}

// The returned context holds the painter, painting and palettes by reference. It is made and
// dropped inside a single command run, so it never outlives them.
PaletteCommandContext paletteCommandContext(CommandContext& context, PaintingHost& painting,
                                            PaletteBarAndEditor& palettes) {
    PainterState& painter = painting.painter();
    return PaletteCommandContext{activePaletteTarget(painting), context.prompter(), [&painter] { painter.previewOff(); },
                                 [&painting, &palettes] { paletteColoursEdited(painting, palettes); },
                                 [&painter] { painter.coloursChanged(); }};
}

}  // namespace

// With no active view, or a view showing no frame, the result is an empty target. Callers test doc
// or valid() before using it.
PaletteTarget activePaletteTarget(PaintingHost& painting) {
    CBitmapEditView* view = painting.activeView();
    if (!view || !view->shownFrame()) return {};
    return PaletteTarget{&view->document(), view->shownFrame()};
}

PaletteBarAndEditor* installPaletteBindings(CommandContext& context, PaintingHost& painting) {
    auto* palettes = new PaletteBarAndEditor(context.prompter(), &context.window());
    // Holds context and painting by reference and the palette windows as a pointer, so all three
    // must outlive the bound commands.
    auto paletteContext = [&context, &painting, palettes] { return paletteCommandContext(context, painting, *palettes); };
    PainterState& painter = painting.painter();
    palettes->referencesChanged = [&painter] { painter.coloursChanged(); };
    palettes->coloursEdited = [&painting, palettes] { paletteColoursEdited(painting, *palettes); };
    palettes->previewOff = [&painter] { painter.previewOff(); };
    // Gives the keyboard back to the active view. With no active view it does nothing.
    palettes->returnFocus = [&painting] {
        if (CBitmapEditView* view = painting.activeView()) {
            view->activateWindow();
            view->setFocus();
        }
    };
    palettes->windowOpened = [&context](QWidget* w) { context.registerToolWindow(w); };
    // These connections use the palette windows as their context object, so Qt drops them once
    // those windows are destroyed.
    QObject::connect(&painting, &PaintingHost::paletteToolClicked, palettes, [palettes] { palettes->paletteTool(); });
    QObject::connect(&painting, &PaintingHost::paletteToolRightClicked, palettes,
                     [palettes] { palettes->paletteToolRightClick(); });
    // The target is looked up each time the signal arrives, so the windows follow the view active
    // at that moment.
    QObject::connect(&painting, &PaintingHost::paletteColoursChanged, palettes, [&painting, palettes] {
        palettes->follow(activePaletteTarget(painting));
    });

    auto add = [&context](int id, std::function<void()> run) { context.commands().bind(id, std::move(run)); };
    // The Palette tool button: the bar, or the editor while the bar is open;
    // its right-click goes the other way (ToolChoice and the settings commands).
    add(32786, [&painting, &painter] {
        painter.chooseTool(ToolId::Palette);
        painting.toolsChanged();
    });
    add(33523, [palettes] { palettes->toggleBar(); });
    add(33522, [palettes] { palettes->toggleEditor(); });
    // Load, save, import and export differ only in the flow they run. Each one builds a fresh
    // context and passes the settings along.
    add(33602, [&context, paletteContext] {
        PaletteCommandContext palette = paletteContext();
        loadPaletteCommand(palette, context.settings());
    });
    add(33601, [&context, paletteContext] {
        PaletteCommandContext palette = paletteContext();
        savePaletteAsCommand(palette, context.settings());
    });
    add(kCmdImportPalette, [&context, paletteContext] {
        PaletteCommandContext palette = paletteContext();
        importPaletteCommand(palette, context.settings());
    });
    add(kCmdExportPalette, [&context, paletteContext] {
        PaletteCommandContext palette = paletteContext();
        exportPaletteCommand(palette, context.settings());
    });
    // The palette and its transparent entry are copied, but the frames are only pointed at, so the
    // data must be used before the brush set changes. A brush without a palette or without frames
    // gives nullopt.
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
    add(33509, [paletteContext, brushPalette, &painting, &painter] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext palette = paletteContext();
        if (remapBrushPaletteToImagePalette(palette, *brush)) {
            painter.previewOff();
            if (CBitmapEditView* view = painting.activeView()) view->update();
        }
    });
    add(33508, [paletteContext, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext palette = paletteContext();
        remapImagePaletteToBrushPalette(palette, *brush);
    });
    add(33510, [paletteContext, brushPalette] {
        auto brush = brushPalette();
        if (!brush) return;
        PaletteCommandContext palette = paletteContext();
        useBrushPaletteCommand(palette, *brush);
    });
    // After the foreground colour steps, the palette windows select the new foreground. The same
    // holds for 33585 below.
    add(33586, [paletteContext, palettes] {
        PaletteCommandContext palette = paletteContext();
        decrementForegroundCommand(palette);
        palettes->selectForeground();
    });
    add(33585, [paletteContext, palettes] {
        PaletteCommandContext palette = paletteContext();
        incrementForegroundCommand(palette);
        palettes->selectForeground();
    });
    // kind is a plain copy because C++17 lambdas cannot capture structured bindings.
    for (const auto& [id, order] : {std::pair{33546, PaletteOrder::LightToDark}, std::pair{33550, PaletteOrder::DarkToLight},
                                    std::pair{33548, PaletteOrder::GroupByHue}}) {
        const PaletteOrder kind = order;
        add(id, [paletteContext, kind] {
            PaletteCommandContext palette = paletteContext();
            orderPaletteCommand(palette, kind);
        });
    }
    return palettes;
}

// fillMenu fills the menu, then the submenu goes in before the remap action 33509 and the
// separator goes between them. The result reads: colour steps, "Order Palette Colours", separator,
// remap.
void fillPaletteMenu(CommandContext& context, PaintingHost& painting, QMenu* palette, QMenu* brush) {
    CommandRegistry& commands = context.commands();
    commands.fillMenu(palette, Menu::Palette);
    // The order submenu stands in its own group after the colour steps.
    QAction* remaps = commands.find(33509);
    QMenu* order = new QMenu("Order Palette Colours", palette);
    commands.fillMenu(order, Menu::PaletteOrder);
    palette->insertMenu(remaps, order);
    palette->insertSeparator(remaps);
    // The brush-palette exchanges need a palette image.
    auto updateEnabled = [&commands, &painting] {
        const PaletteTarget target = activePaletteTarget(painting);
        const bool paletteImage = target.valid() && !target.trueColour();
        for (int id : {33509, 33508, 33510}) commands.find(id)->setEnabled(paletteImage);
    };
    // Each connection is tied to its own menu, so it ends when that menu is destroyed.
    QObject::connect(palette, &QMenu::aboutToShow, palette, updateEnabled);
    QObject::connect(brush, &QMenu::aboutToShow, brush, updateEnabled);
}

}  // namespace pixmara::ui
