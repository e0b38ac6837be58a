/*
 * Scales each channel's distance from the colour's grey, (r + g + b) / 3, by intensityFactor. One
 * table of truncated products is shared by all channels and serves both palette entries and every
 * 24-bit pixel.
 */
#include "process/AdjustIntensity.h"

#include <array>

#include "process/AdjustColours.h"

namespace pixmara {

float intensityFactor(int value) {
    return value >= 0 ? 1.0f + float(value) / 40.0f : float(value + 100) / 100.0f;
}

void adjustIntensity(const COXDIB& source, COXDIB& target, int value) {
    const double k = intensityFactor(value);
    // trunc((c - g) * k) for every difference -255..255, looked up.
    std::array<int, 511> scaled{};
    // Index d + 255 maps differences -255..255 onto 0..510. For example, value 40 gives k 2, so a
    // red of 200 in a pixel with grey 150 becomes 150 + 100 = 250.
    for (int d = -255; d <= 255; ++d) scaled[size_t(d + 255)] = int(d * k);
    auto apply = [&scaled](int& r, int& g, int& b) {
        const int grey = (r + g + b) / 3;
        r = grey + scaled[size_t(r - grey + 255)];
        g = grey + scaled[size_t(g - grey + 255)];
        b = grey + scaled[size_t(b - grey + 255)];
    };
    if (!isTrueColour(source)) {
        mapPaletteEntries(source, target, apply);
        return;
    }
    const int w = source.Width();
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* s = source.Row(y);
        uint8_t* d = target.Row(y);
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            int b = s[0], g = s[1], r = s[2];
            apply(r, g, b);
            d[0] = clampToByte(b);
            d[1] = clampToByte(g);
            d[2] = clampToByte(r);
        }
    }
}

}  // namespace pixmara
