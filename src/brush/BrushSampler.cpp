/*
 * Reads brush frame pixels at real-valued positions for the brush transforms. The constructor
 * decides once whether to mix. True colour mixes neighbouring RGB values, and a transparent
 * top-left sample wins. 256 colours mix the palette colours of the four neighbouring indices and
 * map the blend back to an index through a per-sampler cache. Otherwise the nearest pixel is
 * copied. The sampler keeps a reference to the source pixels, so they must outlive it.
 */
#include "brush/BrushSampler.h"

#include <algorithm>
#include <cstring>

#include "image/Palette.h"

namespace pixmara {

namespace {
// A built-in shape's palette holds the value 1 everywhere: no colours to mix.
bool placeholderPalette(const std::array<uint32_t, 256>& palette) {
    return std::all_of(palette.begin(), palette.end(), [](uint32_t c) { return c == 1; });
}

// a + (b - a) * f, truncated toward zero.
int mixChannel(int a, int b, double f) { return int(a + (b - a) * f); }

// Blends red, green and blue separately, and only those three channels are passed to makeColour.
// With f 0.5, red 0 and red 255 give 127.
uint32_t mixColour(uint32_t a, uint32_t b, double f) {
    return makeColour(uint8_t(mixChannel(colourRed(a), colourRed(b), f)),
                      uint8_t(mixChannel(colourGreen(a), colourGreen(b), f)),
                      uint8_t(mixChannel(colourBlue(a), colourBlue(b), f)));
}
}  // namespace

// Mixing needs bilinear sampling and, for 256 colours, a real palette. The palette array is
// copied, so later changes to the caller's array do not reach this sampler's lookups or its
// nearest-index cache.
BrushSampler::BrushSampler(const BrushPixels& source, const BrushSampling& sampling)
    : src_(source), sampling_(sampling) {
    if (!sampling.bilinear) return;
    if (source.trueColour) {
        mix_ = true;
    } else if (sampling.palette && !placeholderPalette(*sampling.palette)) {
        mix_ = true;
        palette_ = *sampling.palette;
    }
}

uint32_t BrushSampler::trueColourAt(const std::vector<uint8_t>& frame, int x, int y) const {
    const uint8_t* p = &frame[(size_t(y) * size_t(src_.width) + size_t(x)) * 3];
    return makeColour(p[0], p[1], p[2]);
}

// Memoises nearestBrushPaletteIndex, which scans all 256 entries. The cache never needs clearing
// because palette_ is fixed once constructed.
uint8_t BrushSampler::nearestIndex(uint32_t colour) {
    if (auto it = nearestCache_.find(colour); it != nearestCache_.end()) return it->second;
    const uint8_t index = nearestBrushPaletteIndex(palette_, colour);
    nearestCache_.emplace(colour, index);
    return index;
}

void BrushSampler::nearest(const std::vector<uint8_t>& frame, int x, int y, uint8_t* out) const {
    x = std::clamp(x, 0, src_.width - 1);
    y = std::clamp(y, 0, src_.height - 1);
    const int bpp = src_.bytesPerPixel();
    std::memcpy(out, &frame[(size_t(y) * size_t(src_.width) + size_t(x)) * size_t(bpp)], size_t(bpp));
}

void BrushSampler::transparent(uint8_t* out) const {
    const uint32_t t = sampling_.transparent;
    if (src_.trueColour) {
        out[0] = colourRed(t);
        out[1] = colourGreen(t);
        out[2] = colourBlue(t);
    } else {
        out[0] = uint8_t(t);
    }
}

void BrushSampler::sample(const std::vector<uint8_t>& frame, double sx, double sy, uint8_t* out) {
    // Clamping to just under the size keeps int(sx) at most width - 1. The min below also covers a
    // width so large that subtracting 1e-9 leaves it unchanged. With width 4 and sx 4.7, x0 and x1
    // are both 3, so the edge pixel repeats.
    sx = std::clamp(sx, 0.0, double(src_.width) - 1e-9);
    sy = std::clamp(sy, 0.0, double(src_.height) - 1e-9);
    const int x0 = std::min(int(sx), src_.width - 1), y0 = std::min(int(sy), src_.height - 1);
    if (!mix_) {
        nearest(frame, x0, y0, out);
        return;
    }
    const int x1 = std::min(x0 + 1, src_.width - 1), y1 = std::min(y0 + 1, src_.height - 1);
    const double fx = sx - x0, fy = sy - y0;
    if (src_.trueColour) {
        const uint32_t t = sampling_.transparent & 0xFFFFFF;
        const uint32_t s00 = trueColourAt(frame, x0, y0);
        // A transparent top-left sample makes the whole result transparent, whatever fx and fy
        // are.
        if (s00 == t) {
            transparent(out);
            return;
        }
        // A transparent neighbour is replaced by the top-left sample, so
        // the transparent colour never mixes into an opaque pixel.
        auto opaque = [&](uint32_t c) { return c == t ? s00 : c; };
        const uint32_t s10 = opaque(trueColourAt(frame, x1, y0));
        const uint32_t s01 = opaque(trueColourAt(frame, x0, y1));
        const uint32_t s11 = opaque(trueColourAt(frame, x1, y1));
        const uint32_t c = mixColour(mixColour(s00, s10, fx), mixColour(s01, s11, fx), fy);
        out[0] = colourRed(c);
        out[1] = colourGreen(c);
        out[2] = colourBlue(c);
        return;
    }
    auto at = [&](int x, int y) { return palette_[frame[size_t(y) * size_t(src_.width) + size_t(x)]]; };
    const uint32_t c = mixColour(mixColour(at(x0, y0), at(x1, y0), fx), mixColour(at(x0, y1), at(x1, y1), fx), fy);
    // The blend is turned back into the closest palette index; the transparent index takes part in
    // the mix like any other colour.
    out[0] = nearestIndex(c & 0xFFFFFF);
}

}  // namespace pixmara
