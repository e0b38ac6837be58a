/*
 * Helpers over COXDIB rows: grey colour tables, 8-bit alpha planes, an opacity test, and
 * conversion between packed sample rows and one-index-per-byte rows. unpackRow and packRow both
 * put the leftmost pixel in the high bits of a byte, so each undoes the other for 1, 2, 4 and 8
 * bits.
 */
#include "formats/codecs/PixelPlanes.h"

#include <cstring>

namespace pixmara {

void setGreyRamp(COXDIB& image, int levels) {
    if (levels < 2) return;
    for (int i = 0; i < levels && i < 256; ++i) {
        // With 4 levels the greys are 0, 85, 170 and 255; entries past 255 are never written.
        const auto v = uint8_t(i * 255 / (levels - 1));
        image.SetPaletteEntry(i, makeColour(v, v, v));
    }
}

bool createAlphaPlane(COXDIB& plane, int width, int height, uint8_t value) {
    if (!plane.Create(8, width, height)) return false;
    setGreyRamp(plane, 256);
    plane.flags = kAlphaPlaneFlag;
    if (value != 0)
        for (int y = 0; y < height; ++y) std::memset(plane.Row(y), value, size_t(width));
    return true;
}

void unpackRow(const uint8_t* src, uint8_t* dst, int width, int bits) {
    switch (bits) {
    case 8:
        std::memcpy(dst, src, size_t(width));
        break;
    case 4:
        // Even pixels come from the high nibble and odd pixels from the low one.
        for (int x = 0; x < width; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 15) : (src[x >> 1] >> 4);
        break;
    case 2:
        for (int x = 0; x < width; ++x) dst[x] = (src[x >> 2] >> (6 - 2 * (x & 3))) & 3;
        break;
    case 1:
        for (int x = 0; x < width; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    // For other bit counts, `dst` is left unchanged.
    default:
        break;
    }
}

void packRow(const uint8_t* src, uint8_t* dst, int width, int bits) {
    if (bits == 8) {
        std::memcpy(dst, src, size_t(width));
        return;
    }
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    const int bytes = (width + perByte - 1) / perByte;
    // Only the bytes the OR below touches are cleared; width 5 at 2 bits clears 2 bytes.
    std::memset(dst, 0, size_t(bytes));
    for (int x = 0; x < width; ++x) {
        // At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0.
        const int shift = 8 - bits * (x % perByte + 1);
        dst[x / perByte] |= uint8_t((src[x] & mask) << shift);
    }
}

// A plane with no rows or no columns counts as opaque.
bool planeIsOpaque(const COXDIB& plane) {
    for (int y = 0; y < plane.Height(); ++y) {
        const uint8_t* row = plane.Row(y);
        for (int x = 0; x < plane.Width(); ++x)
            if (row[x] != 255) return false;
    }
    return true;
}

}  // namespace pixmara
