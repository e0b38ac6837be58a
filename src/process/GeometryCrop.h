#pragma once
// Cropping (or padding) to a rectangle that may reach beyond the image: new
// pixel (x, y) = old pixel (x + offset x, y + offset y), rows from the top;
// positions outside the old image take the document's background colour
// (its index on 8-bit images, its colour on 24-bit ones). Used by
// Resize/Crop with "Resize image" clear and by the Crop tool.

#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

struct AnimFrame;

// Builds out as a newWidth x newHeight image of source's depth (8 or 24
// bits) holding the crop; 8-bit images keep all 256 palette entries, and
// the buffer flags (the alpha-plane marker) carry over. Fails for other
// depths, sizes beyond imageSizeAllowed() or when memory runs out.
bool cropImage(const COXDIB& source, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour, COXDIB& out);

// Crops every image of the frame and sets its size. An alpha channel
// without pixels is dropped and hasAlpha cleared. On failure nothing in the
// frame changes.
bool cropFrame(AnimFrame& frame, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour);

}  // namespace pixmara
