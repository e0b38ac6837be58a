/*
 * Turns and mirrors 8- and 24-bit images. The rotation builds a new image of exchanged size and
 * copies pixels with a template per pixel size. The frame version passes it to rebuildFrameImages
 * so every image of the frame turns together. The flips swap bytes in place.
 */
#include "process/GeometryTurn.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "image/AnimFrame.h"
#include "process/GeometryFrame.h"

namespace pixmara {

namespace {

// Copies old column x = newRow of the image, bottom to top, into one new row.
template <int Bytes>
void turnRows(const COXDIB& source, COXDIB& out) {
    const int oldHeight = source.Height();
    const int newWidth = out.Width(), newHeight = out.Height();
    // Old row pointers from the bottom up: new column x reads old row H0 - 1 - x.
    std::vector<const uint8_t*> rows(static_cast<size_t>(oldHeight));
    // newWidth equals the old height, so every old row gets a slot, the bottom row first.
    for (int x = 0; x < newWidth; ++x) rows[size_t(x)] = source.Row(oldHeight - 1 - x);
    for (int y = 0; y < newHeight; ++y) {
        uint8_t* dst = out.Row(y);
        // New row y is old column y: with 3-byte pixels, new row 4 reads bytes 12 to 14 of each
        // old row.
        const size_t offset = size_t(y) * Bytes;
        for (int x = 0; x < newWidth; ++x, dst += Bytes) std::memcpy(dst, rows[size_t(x)] + offset, Bytes);
    }
}

}  // namespace

bool rotateImageClockwise(const COXDIB& source, COXDIB& out) {
    const int bits = source.GetBitCount();
    if (source.IsEmpty() || (bits != 8 && bits != 24)) return false;
    try {
        if (!out.Create(bits, source.Height(), source.Width())) return false;
    } catch (const std::bad_alloc&) {
        // A failed allocation empties out so no half-built image remains.
        out.Empty();
        return false;
    }
    if (bits == 8) {
        for (int i = 0; i < 256; ++i) out.SetPaletteEntry(i, source.GetPaletteEntry(i));
        turnRows<1>(source, out);
    } else {
        turnRows<3>(source, out);
    }
    out.flags = source.flags;
    return true;
}

bool rotateFrameClockwise(AnimFrame& frame) { return rebuildFrameImages(frame, rotateImageClockwise); }

void flipImageHorizontally(COXDIB& image) {
    if (image.IsEmpty()) return;
    const int width = image.Width();
    const int bytes = image.GetBitCount() / 8;
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.Row(y);
        // An odd width leaves the middle pixel in place: width 5 swaps 0 with 4 and 1 with 3.
        for (int x = 0; x < width / 2; ++x) {
            uint8_t* a = row + size_t(x) * bytes;
            uint8_t* b = row + size_t(width - 1 - x) * bytes;
            for (int c = 0; c < bytes; ++c) std::swap(a[c], b[c]);
        }
    }
}

void flipImageVertically(COXDIB& image) {
    if (image.IsEmpty()) return;
    const int height = image.Height();
    const size_t stride = size_t(image.Stride());
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(image.Row(y), image.Row(y) + stride, image.Row(height - 1 - y));
}

}  // namespace pixmara
