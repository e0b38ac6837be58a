/*
 * Crops or pads one image. For each new row it copies the span of columns that lies over the old
 * image and fills the rest with the background. cropFrame applies this to every image of a frame
 * through rebuildFrameImages, so all new images are built before any replaces an old one.
 */
#include "process/GeometryCrop.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "image/AnimFrame.h"
#include "process/GeometryFrame.h"

namespace pixmara {

namespace {

// Fills columns [x0, x1) of row y; an empty span writes nothing.
void fillSpan(COXDIB& image, int y, int x0, int x1, uint32_t value) {
    uint8_t* row = image.Row(y);
    if (image.GetBitCount() == 8) {
        // 8-bit rows take the index from the low byte, one byte per pixel.
        std::memset(row + x0, int(value & 0xFF), size_t(x1 - x0));
        return;
    }
    // Colour references hold red in the low byte; rows hold blue, green, red.
    const uint8_t bgr[3] = {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    for (int x = x0; x < x1; ++x) std::memcpy(row + size_t(x) * 3, bgr, 3);
}

}  // namespace

bool cropImage(const COXDIB& source, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour, COXDIB& out) {
    const int bits = source.GetBitCount();
    // An empty source, any other depth or a disallowed size fails before out is touched.
    if (source.IsEmpty() || (bits != 8 && bits != 24) || !imageSizeAllowed(newWidth, newHeight)) return false;
    try {
        // Allocation failure may show up as false or as bad_alloc; bad_alloc leaves out emptied.
        if (!out.Create(bits, newWidth, newHeight)) return false;
    } catch (const std::bad_alloc&) {
        out.Empty();
        return false;
    }
    if (bits == 8)
        for (int i = 0; i < 256; ++i) out.SetPaletteEntry(i, source.GetPaletteEntry(i));
    out.flags = source.flags;

    // 8-bit images fill with the index, 24-bit ones with the colour reference.
    const uint32_t background = bits == 24 ? backgroundColour : backgroundIndex;
    const int bytesPerPixel = bits / 8;
    const int oldWidth = source.Width(), oldHeight = source.Height();
    // Columns of the new image that lie over the old one: [inLeft, inRight).
    const int64_t inLeft = std::clamp<int64_t>(-int64_t(offsetX), 0, newWidth);
    const int64_t inRight = std::clamp<int64_t>(int64_t(oldWidth) - offsetX, inLeft, newWidth);
    for (int y = 0; y < newHeight; ++y) {
        const int64_t sy = int64_t(y) + offsetY;
        // A row outside the old image, or a row with no overlapping columns, is background
        // throughout.
        if (sy < 0 || sy >= oldHeight || inLeft == inRight) {
            fillSpan(out, y, 0, newWidth, background);
            continue;
        }
        fillSpan(out, y, 0, int(inLeft), background);
        fillSpan(out, y, int(inRight), newWidth, background);
        // The source column for new column inLeft is inLeft + offsetX, which is not negative
        // because inLeft is at least -offsetX whenever the span is non-empty.
        std::memcpy(out.Row(y) + inLeft * bytesPerPixel, source.Row(int(sy)) + (inLeft + offsetX) * bytesPerPixel,
                    size_t((inRight - inLeft) * bytesPerPixel));
    }
    return true;
}

bool cropFrame(AnimFrame& frame, int offsetX, int offsetY, int newWidth, int newHeight, uint8_t backgroundIndex,
               uint32_t backgroundColour) {
    // rebuildFrameImages calls this for the main image, for each layer and for a non-empty alpha,
    // all with the same offsets.
    return rebuildFrameImages(frame, [&](const COXDIB& source, COXDIB& out) {
        return cropImage(source, offsetX, offsetY, newWidth, newHeight, backgroundIndex, backgroundColour, out);
    });
}

}  // namespace pixmara
