#pragma once
// Writing plain pixels (no brush, no effects) into an 8-bit or 24-bit
// image: single points, horizontal spans, segments and filled rectangles,
// clipped to the image. A value is a palette index for 8-bit images and a
// colour reference (red in the low byte) for 24-bit images.
//
// The Colour Stencil: when stencil is given (the document's protected
// colours while stencil on is set), palette pixels whose present index is
// protected are left alone. 24-bit images ignore it.

#include <array>
#include <cstdint>

#include "image/COXDIB.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {

using StencilFlags = std::array<int, 256>;

// The value a colour reference index paints with on this image: the index
// itself on palette images, the colour table entry (red low) on 24-bit ones.
uint32_t paintValue(const COXDIB& image, const std::array<uint32_t, 256>& trueColourTable, uint8_t index);

void setPlainPixel(COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil = nullptr);
// Pixels x0..x1 (inclusive, either order) of row y.
void drawPlainSpan(COXDIB& image, int y, int x0, int x1, uint32_t value, const StencilFlags* stencil = nullptr);
// Every point of the segment (the stroke walk of view/StrokeWalk.h).
void drawPlainSegment(COXDIB& image, const ShapeSegment& segment, uint32_t value,
                      const StencilFlags* stencil = nullptr);
// The filled rectangle [left, right) x [top, bottom).
void fillRectanglePlain(COXDIB& image, const ShapeRect& r, uint32_t value, const StencilFlags* stencil = nullptr);

}  // namespace pixmara
