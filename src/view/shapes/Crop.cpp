#include "view/shapes/Crop.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "image/CAnimDoc.h"
#include "view/shapes/PlainPixels.h"
#include "image/Undo.h"

namespace pixmara {

bool cropImage(const COXDIB& source, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour, COXDIB& out) {
    const int bits = source.GetBitCount();
    if (source.IsEmpty() || (bits != 8 && bits != 24) || !imageSizeAllowed(newWidth, newHeight)) return false;
    try {
        if (!out.Create(bits, newWidth, newHeight)) return false;
    } catch (const std::bad_alloc&) {
        out.Empty();
        return false;
    }
    if (bits == 8)
        for (int i = 0; i < 256; ++i) out.SetPaletteEntry(i, source.GetPaletteEntry(i));
    out.flags = source.flags;

    const uint32_t background = bits == 24 ? backgroundColour : backgroundIndex;
    const int bytesPerPixel = bits / 8;
    const int oldWidth = source.Width(), oldHeight = source.Height();
    // Columns of the new image that lie over the old one: [inLeft, inRight).
    const int64_t inLeft = std::clamp<int64_t>(-int64_t(offsetX), 0, newWidth);
    const int64_t inRight = std::clamp<int64_t>(int64_t(oldWidth) - offsetX, inLeft, newWidth);
    for (int y = 0; y < newHeight; ++y) {
        const int64_t sy = int64_t(y) + offsetY;
        if (sy < 0 || sy >= oldHeight || inLeft == inRight) {
            drawPlainSpan(out, y, 0, newWidth - 1, background);
            continue;
        }
        if (inLeft > 0) drawPlainSpan(out, y, 0, int(inLeft) - 1, background);
        if (inRight < newWidth) drawPlainSpan(out, y, int(inRight), newWidth - 1, background);
        std::memcpy(out.Row(y) + inLeft * bytesPerPixel,
                    source.Row(int(sy)) + (inLeft + offsetX) * bytesPerPixel,
                    size_t((inRight - inLeft) * bytesPerPixel));
    }
    return true;
}

bool cropFrame(AnimFrame& frame, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour) {
    // Build every new image first, so a failure leaves the frame whole.
    COXDIB main;
    if (!cropImage(frame.image, offsetX, offsetY, newWidth, newHeight, backgroundIndex, backgroundColour, main))
        return false;
    std::vector<COXDIB> layers(frame.layers.size());
    for (size_t i = 0; i < frame.layers.size(); ++i)
        if (!cropImage(frame.layers[i].image, offsetX, offsetY, newWidth, newHeight, backgroundIndex,
                       backgroundColour, layers[i]))
            return false;
    COXDIB alpha;
    const bool keepAlpha = frame.alpha && !frame.alpha->IsEmpty();
    if (keepAlpha &&
        !cropImage(*frame.alpha, offsetX, offsetY, newWidth, newHeight, backgroundIndex, backgroundColour, alpha))
        return false;

    // Move the new blocks into the existing image objects, so references to
    // them (undo steps, the view) stay valid.
    frame.image = std::move(main);
    for (size_t i = 0; i < frame.layers.size(); ++i) frame.layers[i].image = std::move(layers[i]);
    if (keepAlpha) {
        *frame.alpha = std::move(alpha);
    } else if (frame.alpha) {
        frame.alpha.reset();
        frame.hasAlpha = false;
        frame.editingAlpha = false;
    }
    frame.width = newWidth;
    frame.height = newHeight;
    return true;
}

CropToolResult applyCropTool(CAnimDoc& doc, AnimFrame& frame, const ShapeRect& rect) {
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
