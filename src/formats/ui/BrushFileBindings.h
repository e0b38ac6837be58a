#pragma once
// Load Brush and Save Brush As in the window: the brush files of the
// "&Brush" menu, read into and written from the painter's brush.

namespace pixmara::ui {

class CommandContext;
class PaintingHost;

void installBrushFileBindings(CommandContext& context, PaintingHost& painting);

}  // namespace pixmara::ui
