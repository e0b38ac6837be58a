#pragma once
// Drawing of the palette windows' swatch grids: each valid entry in its
// colour, entries the image does not have hatched, the background's cell
// framed in grey and the foreground's in black, and an extra frame around
// the palette editor's current entry.

#include "colour/PaletteGrid.h"
#include "colour/PaletteTarget.h"

class QPainter;

namespace pixmara::ui {

void drawPaletteSwatches(QPainter& painter, const PaletteGridGeometry& grid, const PaletteTarget& target, int current,
                         int rangeFirst = -1, int rangeLast = -1);

}  // namespace pixmara::ui
