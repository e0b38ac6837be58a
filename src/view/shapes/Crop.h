#pragma once
// The Crop tool: crops a frame to the rectangle drawn (the crop itself is
// process/GeometryCrop, shared with Resize/Crop).

#include <cstdint>

#include "image/COXDIB.h"
#include "process/GeometryCrop.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {

class CAnimDoc;
struct AnimFrame;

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
