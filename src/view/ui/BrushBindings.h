#pragma once
// The Brush menu's commands on the painter's brush: the flips, the quarter
// turn, Double, Halve, Resize, Enlarge and Shrink, the Stretch, Handle,
// Rotate Any Angle and Deform tools, the two brush options, grabbing the
// whole image, a new image from the brush, and the animated brush commands.
// While Deform is current a 200 ms timer blinks its reminder in the status
// bar; it stops as soon as the deform ends.

class QMenu;

namespace pixmara::ui {

class CommandContext;
class PaintingHost;

void installBrushBindings(CommandContext& context, PaintingHost& painting);
// The check marks of the two options follow them each time the menu opens.
void followBrushOptions(CommandContext& context, PaintingHost& painting, QMenu* brushMenu);

}  // namespace pixmara::ui
