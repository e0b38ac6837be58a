#pragma once
// The "&Palette" menu in the window, the palette windows and the palette
// commands of the "&Brush" menu: each command builds the context of the
// active view and runs its flow from colour/ or formats/.

#include "colour/PaletteCommands.h"

class QMenu;

namespace pixmara::ui {

class CommandContext;
class PaintingHost;
class PaletteBarAndEditor;

// Makes the palette bar and editor and binds the palette commands.
PaletteBarAndEditor* installPaletteBindings(CommandContext& context, PaintingHost& painting);
// Fills the Palette menu (with its "Order Palette Colours" submenu); the
// brush-palette exchanges, in both menus, are offered for palette images.
void fillPaletteMenu(CommandContext& context, PaintingHost& painting, QMenu* palette, QMenu* brush);
// The active view's document and the frame it shows.
PaletteTarget activePaletteTarget(PaintingHost& painting);

}  // namespace pixmara::ui
