#pragma once
// The conversion table of colour depths 1, 4, 8 and 24 bits:
//   to 24 from a palette depth: expand (every index becomes its colour);
//   from 24 to a palette depth: reduce (quantise to N colours, then map);
//   from 8 or 4 to a smaller palette: reduce via RGB (the old palette is
//     expanded and never reused);
//   from 1 or 4 to a larger palette: keep indices (entries 0..15 or 0..255
//     copied from the old palette).
// Palette results are 8-bit images whose entries N..255 keep the
// DefaultPalette colours every new palette image has.

#include <span>

#include "colour/Dither.h"
#include "colour/PackedPixels.h"
#include "image/AnimFrame.h"
#include "image/COXDIB.h"

namespace pixmara {

enum class DepthChange { None, Expand, Reduce, ReduceViaRgb, KeepIndices };

// The table entry for a change between two of the depths 1, 4, 8 and 24.
DepthChange depthChangeFor(int fromDepth, int toDepth);
// 2, 16 or 256 for a palette depth of 1, 4 or 8; 0 for true colour.
int colourCountOfDepth(int depth);

// Converts an image held at fromDepth to toDepth into result. False for a
// depth outside the four, an empty image, or when memory runs out; result
// is then left empty. refinePalette: a reduction's octree palette is
// refined by k-means passes (PaletteRefine.h) before the mapping.
bool convertImageDepth(const COXDIB& image, int fromDepth, int toDepth, DitherMethod method, COXDIB& result,
                       bool refinePalette = false);

// Maps the colours of an 8- or 24-bit image to a given palette of 1 to 256
// entries with the chosen method: an 8-bit result whose first entries are
// that palette (the rest DefaultPalette).
bool mapImageToPalette(const COXDIB& image, std::span<const RgbColour> palette, DitherMethod method, COXDIB& result);

// Converts a frame's main image to toDepth and sets the frame's depth.
// A frame already at that depth is left alone. False when nothing changed.
bool convertFrameDepth(AnimFrame& frame, int toDepth, DitherMethod method, bool refinePalette = false);

}  // namespace pixmara
