/*
 * Copies COXDIB pixels into packed top-down RGB buffers, and packed RGB or index buffers back into
 * images, row by row with no fill between rows.
 */
#include "colour/PackedPixels.h"

#include <cstring>

namespace pixmara {

PackedBuffer packedRgbOf(const COXDIB& image) {
    const int bits = image.GetBitCount();
    if (bits != 8 && bits != 24) return {};
    const int w = image.Width(), h = image.Height();
    PackedBuffer rgb(size_t(w) * size_t(h) * 3);
    // Zeroed, but for 8-bit images all 256 entries are then read, so every index byte has a
    // colour.
    uint8_t lut[256][3] = {};
    if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = image.GetPaletteEntry(i);
            lut[i][0] = colourRed(c);
            lut[i][1] = colourGreen(c);
            lut[i][2] = colourBlue(c);
        }
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = image.Row(y);
        uint8_t* dst = rgb.data() + size_t(y) * size_t(w) * 3;
        if (bits == 8) {
            for (int x = 0; x < w; ++x, dst += 3) std::memcpy(dst, lut[src[x]], 3);
        } else {
            for (int x = 0; x < w; ++x, src += 3, dst += 3) {
                dst[0] = src[2];  // the image stores blue, green, red
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
    }
    return rgb;
}

void storePackedRgb(const uint8_t* rgb, COXDIB& image) {
    // The image must already be 24-bit and the buffer's size; nothing is created or checked here.
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgb + size_t(y) * size_t(w) * 3;
        uint8_t* dst = image.Row(y);
        for (int x = 0; x < w; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
}

void storePackedIndices(const uint8_t* indices, COXDIB& image) {
    const int w = image.Width(), h = image.Height();
    // Width bytes per row are written; any row fill past them is left alone.
    for (int y = 0; y < h; ++y) std::memcpy(image.Row(y), indices + size_t(y) * size_t(w), size_t(w));
}

}  // namespace pixmara
