#pragma once
// Cropping a frame to a rectangle that may reach beyond the image: new
// pixel (x, y) = old pixel (x + offset x, y + offset y), rows from the top;
// positions outside the old image take the document's background colour
// (its index on 8-bit images, its colour on 24-bit ones). The main image,
// every layer and the alpha channel of the frame are cropped alike.

#include <cstdint>

#include "image/COXDIB.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {

class CAnimDoc;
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

enum class CropToolResult { Nothing, Cropped, Failed };

// The Crop tool's button-up with its rectangle: nothing unless the
// rectangle is set with a positive width and height. A one-frame document
// whose frame has no layers and no alpha channel records an undo step of
// the main image first (the undo rule of Resize/Crop); the frame is cropped
// with the document's background colour and the document marked modified;
// in a document of more than one frame every undo step is discarded.
// The caller then clears the rubber band, resets the rectangle, marks the
// brush preview for redraw and fits the frame window (Clamp Frame).
CropToolResult applyCropTool(CAnimDoc& doc, AnimFrame& frame, const ShapeRect& rect);

}  // namespace pixmara
