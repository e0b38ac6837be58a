/*
 * Computes a shift for each luma from the cumulative histogram of the image's lumas, then adds the
 * shift of each 24-bit pixel's luma to all three of its channels.
 */
#include "process/AdjustAutoBrightness.h"

#include "process/AdjustColours.h"

namespace pixmara {

std::array<int, 256> autoBrightnessShifts(const COXDIB& image) {
    std::array<int64_t, 256> histogram{};
    const int w = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        // Rows hold blue, green, red, so p[2] is the red byte.
        for (int x = 0; x < w; ++x, p += 3) ++histogram[size_t(lumaOf(p[2], p[1], p[0]))];
    }
    int64_t counted = 0;
    for (int v = 1; v <= 254; ++v) counted += histogram[size_t(v)];

    std::array<int, 256> shift{};
    int64_t atOrBelow = 0;
    for (int v = 1; v <= 254; ++v) {
        atOrBelow += histogram[size_t(v)];
        // T(Y) = 255 * (pixels with luma 1..Y) / (pixels with luma 1..254); for example, with 40
        // of 100 such pixels at or below luma 60, T is 102 and the shift is 42.
        const int64_t table = counted ? atOrBelow * 255 / counted : 0;
        shift[size_t(v)] = int(table) - v;
    }
    return shift;
}

void autoCorrectBrightness(COXDIB& image) {
    if (!isTrueColour(image)) return;
    const std::array<int, 256> shift = autoBrightnessShifts(image);
    const int w = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* p = image.Row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const int d = shift[size_t(lumaOf(p[2], p[1], p[0]))];
            for (int c = 0; c < 3; ++c) p[c] = clampToByte(p[c] + d);
        }
    }
}

}  // namespace pixmara
