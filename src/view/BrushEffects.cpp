#include "view/BrushEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brush/Brush.h"

namespace pixmara {

int effectOpacity(const BrushEffectSettings& fx, bool paletteImage, int i, int j, int w, int h) {
    if (fx.transparencyMode == 1) return fx.fxOpacity;
    const int from = fx.from, to = fx.to;
    int type = fx.controlledType;
    // Palette images trade the formulas of opposite directions.
    if (paletteImage && type >= kLeftToRight && type <= kBottomToTop) type ^= 1;
    switch (type) {
    case kLeftToRight: return from + int(double(to - from) / w * j);
    case kRightToLeft: return to + int(double(from - to) / w * j);
    case kTopToBottom: return from + int(double(to - from) / h * i);
    case kBottomToTop: return to + int(double(from - to) / h * i);
    case kCentreOutwards: {
        const int radius = std::min(w / 2, h / 2);
        const int di = i - h / 2, dj = j - w / 2;
        const int d = int(std::sqrt(double(di * di + dj * dj)));
        if (d > radius) return to;
        if (radius == 0) return from;
        return from + int(double(to - from) / radius * d);
    }
    default: return fx.fxOpacity;
    }
}

int nearestPaletteIndex(const COXDIB& image, int count, int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    count = std::clamp(count, 1, 256);
    for (int k = 0; k < count; ++k) {
        const uint32_t c = image.GetPaletteEntry(k);
        const int d = std::abs(colourRed(c) - r) + std::abs(colourGreen(c) - g) + std::abs(colourBlue(c) - b);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

namespace {

struct Rgb {
    int r, g, b;
};

// Colour of the stroke-start copy at (x, y) as red, green, blue.
Rgb startColour(const COXDIB& copy, int x, int y, bool trueColour) {
    if (trueColour) {
        const uint8_t* p = copy.Row(y) + x * 3;
        return {p[2], p[1], p[0]};
    }
    const uint32_t c = copy.GetPaletteEntry(copy.Row(y)[x]);
    return {colourRed(c), colourGreen(c), colourBlue(c)};
}

Rgb smoothed(const COXDIB& copy, int x, int y, bool trueColour) {
    const int w = copy.Width(), h = copy.Height();
    const Rgb self = startColour(copy, x, y, trueColour);
    // Below, above, right, left; a neighbour outside the image is the pixel itself.
    const Rgb n[4] = {
        y + 1 < h ? startColour(copy, x, y + 1, trueColour) : self,
        y > 0 ? startColour(copy, x, y - 1, trueColour) : self,
        x + 1 < w ? startColour(copy, x + 1, y, trueColour) : self,
        x > 0 ? startColour(copy, x - 1, y, trueColour) : self,
    };
    return {(n[0].r + n[1].r + n[2].r + n[3].r) / 4, (n[0].g + n[1].g + n[2].g + n[3].g) / 4,
            (n[0].b + n[1].b + n[2].b + n[3].b) / 4};
}

}  // namespace

void applyEffectStamp(COXDIB& image, EffectStroke& stroke, const BrushSet& brush, int x, int y,
                      uint32_t background, const BrushEffectSettings& fx, const EffectLimits& limits) {
    if (fx.fxType != kFxSmooth && fx.fxType != kFxTransparency) return;
    if (image.IsEmpty() || !brush.usable() || !stroke.inProgress) return;
    const COXDIB& copy = stroke.startCopy;
    const int W = image.Width(), H = image.Height();
    if (copy.Width() != W || copy.Height() != H || stroke.width != W || stroke.height != H ||
        copy.GetBitCount() != image.GetBitCount())
        return;
    const bool trueColour = image.GetBitCount() == 24;
    if (trueColour != brush.trueColour) return;
    const int w = brush.width, h = brush.height;
    const int left = brush.left(x), top = brush.top(y);
    const uint8_t* src = brush.pixels();
    const int i0 = std::max(0, -top), i1 = std::min(h, H - top);
    const int j0 = std::max(0, -left), j1 = std::min(w, W - left);
    for (int i = i0; i < i1; ++i) {
        const int py = top + i;
        int32_t* maskRow = stroke.mask.data() + size_t(py) * size_t(W);
        uint8_t* row = image.Row(py);
        const uint8_t* startRow = copy.Row(py);
        for (int j = j0; j < j1; ++j) {
            const int px = left + j;
            if (maskRow[px] == 1) continue;
            Rgb brushColour;
            if (trueColour) {
                const uint8_t* s = src + (size_t(i) * size_t(w) + size_t(j)) * 3;
                if (makeColour(s[0], s[1], s[2]) == (background & 0xFFFFFF)) continue;
                brushColour = {s[0], s[1], s[2]};
            } else {
                const uint8_t c = src[size_t(i) * size_t(w) + size_t(j)];
                if (c == background) continue;
                if (c >= limits.colourCount) continue;
                if (limits.protectedColours && limits.protectedColours[row[px]]) continue;
                const uint32_t pc = image.GetPaletteEntry(c);
                brushColour = {colourRed(pc), colourGreen(pc), colourBlue(pc)};
            }
            Rgb out;
            if (fx.fxType == kFxSmooth) {
                out = smoothed(copy, px, py, trueColour);
            } else {
                const int g = effectOpacity(fx, !trueColour, i, j, w, h);
                Rgb start;
                if (trueColour) {
                    const uint8_t* sp = startRow + px * 3;
                    start = {sp[2], sp[1], sp[0]};
                } else {
                    const uint32_t sc = copy.GetPaletteEntry(startRow[px]);
                    start = {colourRed(sc), colourGreen(sc), colourBlue(sc)};
                }
                out = {((brushColour.r * g + start.r * (100 - g)) / 100) & 0xFF,
                       ((brushColour.g * g + start.g * (100 - g)) / 100) & 0xFF,
                       ((brushColour.b * g + start.b * (100 - g)) / 100) & 0xFF};
            }
            if (trueColour) {
                uint8_t* d = row + px * 3;
                d[0] = uint8_t(out.b), d[1] = uint8_t(out.g), d[2] = uint8_t(out.r);
            } else {
                row[px] = uint8_t(nearestPaletteIndex(image, limits.colourCount, out.r, out.g, out.b));
            }
            maskRow[px] = 1;
        }
    }
}

}  // namespace pixmara
