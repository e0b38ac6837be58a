#pragma once
// The painting commands in the window: the tool-bar tools, the Edit menu's
// Undo, Redo and Clear, the layer editor and Merge Layers, the brush
// choices of the Brush menu and their keys. The tool buttons and the
// view's cursor follow the painter whenever its tool changes.

namespace pixmara::ui {

class CommandContext;
class PaintingHost;

void installPaintingBindings(CommandContext& context, PaintingHost& painting);

}  // namespace pixmara::ui
