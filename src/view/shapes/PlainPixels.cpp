/*
 * Writes plain pixels straight into the rows of 8-bit and 24-bit images. Every shape goes through
 * drawPlainSpan, which orders and clips the ends and, on palette images, applies the stencil.
 * setPlainPixel and drawPlainSegment reach it one pixel at a time, and fillRectanglePlain one row
 * at a time.
 */
#include "view/shapes/PlainPixels.h"

#include <algorithm>
#include <cstring>

#include "view/StrokeWalk.h"

namespace pixmara {

uint32_t paintValue(const COXDIB& image, const std::array<uint32_t, 256>& trueColourTable, uint8_t index) {
    // On 24-bit images the index selects a trueColourTable entry; on any other depth the index
    // itself is the value.
    return image.GetBitCount() == 24 ? trueColourTable[index] : index;
}

void setPlainPixel(COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil) {
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
    drawPlainSpan(image, y, x, x, value, stencil);
}

void drawPlainSpan(COXDIB& image, int y, int x0, int x1, uint32_t value, const StencilFlags* stencil) {
    if (image.IsEmpty() || y < 0 || y >= image.Height()) return;
    const int bits = image.GetBitCount();
    // Images of any other bit depth are left untouched.
    if (bits != 8 && bits != 24) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.Width() - 1);
    // A span lying wholly off one side ends up empty after clipping: -9..-2 becomes 0..-2 and
    // returns.
    if (x0 > x1) return;
    uint8_t* row = image.Row(y);
    if (bits == 8) {
        const uint8_t index = uint8_t(value);
        if (!stencil) {
            // With no stencil, the whole span is written with one memset.
            std::memset(row + x0, index, size_t(x1 - x0 + 1));
            return;
        }
        for (int x = x0; x <= x1; ++x)
            if ((*stencil)[row[x]] == 0) row[x] = index;
        return;
    }
    const uint8_t b = colourBlue(value), g = colourGreen(value), r = colourRed(value);
    // 24-bit rows hold blue, green, red for each pixel; the stencil plays no part here.
    for (uint8_t* p = row + size_t(x0) * 3, *end = row + size_t(x1 + 1) * 3; p != end; p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

void drawPlainSegment(COXDIB& image, const ShapeSegment& segment, uint32_t value, const StencilFlags* stencil) {
    // A horizontal segment goes as one span; any other segment is walked point by point through
    // walkSegment.
    if (segment.y0 == segment.y1) {
        drawPlainSpan(image, segment.y0, segment.x0, segment.x1, value, stencil);
        return;
    }
    walkSegment({segment.x0, segment.y0}, {segment.x1, segment.y1},
                [&](Point p) { setPlainPixel(image, p.x, p.y, value, stencil); });
}

void fillRectanglePlain(COXDIB& image, const ShapeRect& r, uint32_t value, const StencilFlags* stencil) {
    // Rows are clipped here; columns are clipped by drawPlainSpan, which is given right - 1
    // because right is exclusive.
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, image.Height());
    for (int y = top; y < bottom; ++y) drawPlainSpan(image, y, r.left, r.right - 1, value, stencil);
}

}  // namespace pixmara
