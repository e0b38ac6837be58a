/*
 * Carries out the Crop tool's button-up: it checks the rectangle, records undo only for a plain
 * one-frame document, and crops with the background colour.
 */
#include "view/shapes/Crop.h"

#include "image/CAnimDoc.h"
#include "image/Undo.h"

namespace pixmara {

CropToolResult applyCropTool(CAnimDoc& doc, AnimFrame& frame, const ShapeRect& rect) {
    // An unset rectangle, or one with zero or negative width or height, changes nothing.
    if (!rect.isSet() || rect.width() <= 0 || rect.height() <= 0) return CropToolResult::Nothing;
    const bool multiFrame = doc.frameCount > 1;
    if (!multiFrame && frame.layers.empty() && !frame.alpha) recordUndoStep(doc, &frame, frame.image);
    const uint8_t bg = doc.background;
    if (!cropFrame(frame, rect.left, rect.top, rect.width(), rect.height(), bg, doc.trueColourTable[bg]))
        return CropToolResult::Failed;
    doc.setModified(true);
    if (multiFrame) discardUndoSteps(doc);
    return CropToolResult::Cropped;
}

}  // namespace pixmara
