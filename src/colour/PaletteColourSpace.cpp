/*
 * Converts between colours packed with red in the low byte and HSV with hue in degrees and
 * saturation and value in 0..100.
 */
#include "colour/PaletteColourSpace.h"

#include <algorithm>

namespace pixmara {

HsvColour rgbToHsv(uint32_t colour) {
    const double r = double(colour & 0xFF) / 255, g = double((colour >> 8) & 0xFF) / 255,
                 b = double((colour >> 16) & 0xFF) / 255;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    HsvColour hsv;
    hsv.v = 100 * mx;
    hsv.s = mx == 0 ? 0 : 100 * (mx - mn) / mx;
    // Greys return here with the hue left as it was.
    if (hsv.s == 0) return hsv;
    const double delta = mx - mn;
    double h;
    if (r == mx) h = (g - b) / delta;
    else if (g == mx) h = 2 + (b - r) / delta;
    else h = 4 + (r - g) / delta;
    hsv.h = 60 * h;
    // Example: magenta (255, 0, 255) gives h = (0 - 1) / 1 = -1, so -60 degrees, stored as 300.
    if (hsv.h < 0) hsv.h += 360;
    return hsv;
}

uint32_t hsvToRgb(const HsvColour& hsv) {
    const double s = hsv.s / 100, v = hsv.v / 100;
    double r, g, b;
    if (s == 0) {
        r = g = b = v;
    } else {
        // A hue of 360 wraps to 0; i picks one of six sectors, the default covering the last.
        const double h = (hsv.h >= 360 ? 0 : hsv.h) / 60;
        const int i = int(h);
        const double f = h - i;
        const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
        }
    }
    // Truncates rather than rounds: a value of 50 gives 127.5, stored as 127.
    auto channel = [](double c) { return uint32_t(std::clamp(int(c * 255), 0, 255)); };
    return channel(r) | (channel(g) << 8) | (channel(b) << 16);
}

}  // namespace pixmara
