#pragma once
// The "&Image" menu's commands on the active view's picture: the
// adjustments and filters of the process table, Change Number Of Colours,
// Resize/Crop, Rotate 90 Degrees Clockwise and the flips. The batch menu
// runs the same flows on a batch document through the two services below.

#include "process/GeometryCommands.h"

namespace pixmara {
class CAnimDoc;
}

namespace pixmara::ui {

class CommandContext;
class PaintingHost;

void installImageBindings(CommandContext& context, PaintingHost& painting);
// The window's side of a geometry command on the document.
GeometryServices geometryServicesInWindow(CommandContext& context, PaintingHost& painting, CAnimDoc& doc);
// "Change Number Of Colours" and, with the batch flag, its batch form on the
// active view's document.
void changeNumberOfColoursInWindow(CommandContext& context, PaintingHost& painting, bool batch);

}  // namespace pixmara::ui
