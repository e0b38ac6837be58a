/*
 * Adjusts contrast in one of two ways. A 24-bit image gets a tone curve through five points,
 * applied as one table to all channels. A palette image has each entry's channels scaled around
 * the mean grey of the whole palette.
 */
#include "process/AdjustContrast.h"

#include <algorithm>
#include <cmath>

#include "process/AdjustColours.h"

namespace pixmara {

namespace {

struct CurvePoint {
    double x, y;
};

uint8_t curveValue(double y) { return uint8_t(std::clamp(y, 0.0, 255.0)); }

void contrastPalette(const COXDIB& source, COXDIB& target, int value) {
    const float k = float(value + 100) / 100.0f;
    int greySum = 0;
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = source.GetPaletteEntry(i);
        greySum += (colourRed(c) + colourGreen(c) + colourBlue(c)) / 3;
    }
    const int mean = greySum / 256;
    auto scale = [k, mean](int& c) {
        // When k is above 1, channels at or below the mean are scaled by 2 - k and darken while
        // brighter channels grow; when k is below 1, every channel is scaled by k. For example,
        // value 50 gives k 1.5, so a channel of 60 under a mean of 100 becomes 30.
        const float factor = (c <= mean && k >= 1.0f) ? 2.0f - k : k;
        c = int(factor * float(c));
    };
    mapPaletteEntries(source, target, [&scale](int& r, int& g, int& b) {
        scale(r);
        scale(g);
        scale(b);
    });
}

}  // namespace

std::array<uint8_t, 256> contrastCurve(int value) {
    const double f = value / 100.0;
    const double spread = 1.0 - std::fabs(f);
    CurvePoint p[5];
    if (f >= 0) {
        // Positive values pull the curve's ends inward along x, which makes it steeper; negative
        // values lift them along y, which makes it flatter. For example, value 50 puts the ends at
        // x 63.5 and 191.5.
        p[0] = {127 * f, 0};
        p[4] = {255 - 127 * f, 255};
    } else {
        p[0] = {0, -127 * f};
        p[4] = {255, 255 + 127 * f};
    }
    p[2] = {128, 128};
    p[1] = {(p[0].x + 128) / 2, p[0].y + spread * (128 - p[0].y) / 2};
    p[3] = {(p[4].x + 128) / 2, p[4].y - spread * (p[4].y - 128) / 2};

    std::array<uint8_t, 256> table{};
    // Entries above 128 start at 255 and entries below p[0].x stay 0, so any entry that no segment
    // reaches keeps the value of its side.
    for (int i = 129; i < 256; ++i) table[size_t(i)] = 255;
    for (int s = 0; s < 4; ++s) {
        const CurvePoint a = p[s], b = p[s + 1];
        const int first = int(a.x);
        const int last = s == 3 ? 255 : std::min(255, first + int(b.x - a.x));
        const double dx = b.x - a.x, dy = b.y - a.y;
        for (int j = std::max(0, first); j <= last; ++j) {
            // A vertical segment (dx 0) jumps straight to its end.
            const double step = j == first ? 0.0 : dx != 0 ? (j - first) * dy / dx : dy > 0 ? 255.0 : dy < 0 ? -255.0 : 0.0;
            table[size_t(j)] = curveValue(a.y + step);
        }
    }
    return table;
}

void adjustContrast(const COXDIB& source, COXDIB& target, int value) {
    if (isTrueColour(source)) applyChannelTables(source, target, ChannelTables::same(contrastCurve(value)));
    else contrastPalette(source, target, value);
}

}  // namespace pixmara
