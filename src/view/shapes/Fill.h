#pragma once
// Flood fill: the 4-connected region of pixels exactly equal to the pixel
// at (x, y) takes the new value. Plain pixels (no brush, no effects).
//
// The fill works span by span with an explicit work stack: it never
// recurses, so a region as large as the whole image (or a maze winding
// through it) costs heap memory bounded by the image size, never call stack.

#include "image/COXDIB.h"
#include "view/shapes/PlainPixels.h"

namespace pixmara {

// value: palette index for 8-bit images, colour reference (red in the low
// byte) for 24-bit images. Nothing happens when (x, y) is outside the
// image, when the pixel already has the value, or, with stencil given (the
// protected colours while stencil on is set), when an 8-bit pixel's index is
// protected. Returns true when any pixel changed.
bool floodFill(COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil = nullptr);

// True when floodFill with the same arguments would change a pixel, so the
// Fill tool can record an undo step without a copy when it would not.
bool fillWouldChange(const COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil = nullptr);

}  // namespace pixmara
