/*
 * Applies the Smooth and Transparency effects one stamp at a time, always computing from the image
 * as it was when the stroke began. EffectStroke holds that start state. start sizes a tile map,
 * and keep copies each tile just before its first change. startPixel reads from a copy, or from
 * the live image for untouched tiles, and mark and marked record the pixels already written so
 * later stamps skip them. applyEffectStamp ties these together per pixel. effectOpacity supplies
 * the blend percentage and nearestPaletteIndex maps results back to a palette.
 */
#include "view/BrushEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "brush/Brush.h"

namespace pixmara {

int effectOpacity(const BrushEffectSettings& fx, bool paletteImage, int i, int j, int w, int h) {
    if (fx.transparencyMode == 1) return fx.fxOpacity;
    const int from = fx.from, to = fx.to;
    int type = fx.controlledType;
    // Palette images trade the formulas of opposite directions.
    if (paletteImage && type >= kLeftToRight && type <= kBottomToTop) type ^= 1;
    switch (type) {
    // Linear across the width: from 100, to 0, w 10 and j 5 give 100 + int(-50) = 50; j never
    // reaches w, so the end value itself is never reached.
    case kLeftToRight: return from + int(double(to - from) / w * j);
    case kRightToLeft: return to + int(double(from - to) / w * j);
    case kTopToBottom: return from + int(double(to - from) / h * i);
    case kBottomToTop: return to + int(double(from - to) / h * i);
    case kCentreOutwards: {
        // The radius is half the smaller side and the distance is truncated. In a 9x9 brush the
        // radius is 4: the centre gives from, and (0,4), with d 4, gives 100 - 100 = 0 when from
        // is 100 and to is 0.
        const int radius = std::min(w / 2, h / 2);
        const int di = i - h / 2, dj = j - w / 2;
        const int d = int(std::sqrt(double(di * di + dj * dj)));
        if (d > radius) return to;
        // This guard prevents a division by zero when the smaller side is 1.
        if (radius == 0) return from;
        return from + int(double(to - from) / radius * d);
    }
    default: return fx.fxOpacity;
    }
}

int nearestPaletteIndex(const COXDIB& image, int count, int r, int g, int b) {
    int best = 0, bestDistance = 1 << 30;
    // Clamping to 1..256 means entry 0 is always examined, and the result stays in 0..255.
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

// ---- The stroke's start state, kept tile by tile.

void EffectStroke::start(const COXDIB& image) {
    width_ = image.Width();
    height_ = image.Height();
    bitCount_ = image.GetBitCount();
    bytesPerPixel_ = bitCount_ == 24 ? 3 : 1;
    // Tile counts round up; a 130-pixel-wide image has 3 tile columns, and the last covers 2
    // pixels.
    tilesX_ = (width_ + kTileSize - 1) / kTileSize;
    tilesY_ = (height_ + kTileSize - 1) / kTileSize;
    // Every tile starts uncopied, and resetting kept_ reuses the old buffers from slot 0.
    slotOfTile_.assign(size_t(tilesX_) * size_t(tilesY_), -1);
    kept_ = 0;
    inProgress = true;
}

void EffectStroke::finish() {
    inProgress = false;
    kept_ = 0;
}

bool EffectStroke::fits(const COXDIB& image) const {
    return image.Width() == width_ && image.Height() == height_ && image.GetBitCount() == bitCount_;
}

void EffectStroke::keep(const COXDIB& image, int left, int top, int right, int bottom) {
    if (!inProgress || !fits(image)) return;
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    // Bottom and right are exclusive, so (bottom - 1) / kTileSize is the last tile row touched.
    for (int ty = top / kTileSize; ty <= (bottom - 1) / kTileSize; ++ty) {
        for (int tx = left / kTileSize; tx <= (right - 1) / kTileSize; ++tx) {
            int32_t& slot = slotOfTile_[size_t(ty) * size_t(tilesX_) + size_t(tx)];
            // A tile already copied keeps its first copy; copying it again would capture pixels
            // this stroke already changed.
            if (slot >= 0) continue;
            slot = kept_++;
            // Grown, never shrunk: later strokes reuse the memory.
            const size_t pixelBytes = size_t(kept_) * tileBytes(), markBytes = size_t(kept_) * kTileSize * kTileSize;
            if (copies_.size() < pixelBytes) copies_.resize(pixelBytes);
            if (marks_.size() < markBytes) marks_.resize(markBytes);
            // A reused slot may hold marks from an earlier stroke, so they are cleared.
            std::memset(marks_.data() + size_t(slot) * kTileSize * kTileSize, 0, size_t(kTileSize) * kTileSize);
            const int x0 = tx * kTileSize, y0 = ty * kTileSize;
            // Edge tiles copy only the pixels inside the image but keep the full 64-pixel row
            // stride.
            const int columns = std::min(kTileSize, width_ - x0), rows = std::min(kTileSize, height_ - y0);
            const size_t rowBytes = size_t(kTileSize) * size_t(bytesPerPixel_);
            uint8_t* copy = copies_.data() + size_t(slot) * tileBytes();
            for (int r = 0; r < rows; ++r)
                std::memcpy(copy + size_t(r) * rowBytes, image.Row(y0 + r) + size_t(x0) * size_t(bytesPerPixel_),
                            size_t(columns) * size_t(bytesPerPixel_));
        }
    }
}

const uint8_t* EffectStroke::startPixel(const COXDIB& image, int x, int y) const {
    const int32_t slot = slotOfTile_[size_t(tileOf(x, y))];
    // A tile never copied has not been changed in this stroke, so the live image still holds its
    // start value.
    if (slot < 0) return image.Row(y) + size_t(x) * size_t(bytesPerPixel_);
    const size_t inTile = size_t(y % kTileSize) * kTileSize + size_t(x % kTileSize);
    return copies_.data() + size_t(slot) * tileBytes() + inTile * size_t(bytesPerPixel_);
}

bool EffectStroke::marked(int x, int y) const {
    const int32_t slot = slotOfTile_[size_t(tileOf(x, y))];
    return slot >= 0 && marks_[size_t(slot) * kTileSize * kTileSize + size_t(y % kTileSize) * kTileSize +
                                size_t(x % kTileSize)] != 0;
}

void EffectStroke::mark(int x, int y) {
    const int32_t slot = slotOfTile_[size_t(tileOf(x, y))];
    if (slot >= 0) marks_[size_t(slot) * kTileSize * kTileSize + size_t(y % kTileSize) * kTileSize + size_t(x % kTileSize)] = 1;
}

namespace {

struct Rgb {
    int r, g, b;
};

// Colour at (x, y) when the stroke started, as red, green, blue.
Rgb startColour(const EffectStroke& stroke, const COXDIB& image, int x, int y, bool trueColour) {
    const uint8_t* p = stroke.startPixel(image, x, y);
    if (trueColour) return {p[2], p[1], p[0]};
    const uint32_t c = image.GetPaletteEntry(*p);
    return {colourRed(c), colourGreen(c), colourBlue(c)};
}

Rgb smoothed(const EffectStroke& stroke, const COXDIB& image, int x, int y, bool trueColour) {
    const int w = image.Width(), h = image.Height();
    const Rgb self = startColour(stroke, image, x, y, trueColour);
    // Below, above, right, left; a neighbour outside the image is the pixel itself.
    const Rgb n[4] = {
        y + 1 < h ? startColour(stroke, image, x, y + 1, trueColour) : self,
        y > 0 ? startColour(stroke, image, x, y - 1, trueColour) : self,
        x + 1 < w ? startColour(stroke, image, x + 1, y, trueColour) : self,
        x > 0 ? startColour(stroke, image, x - 1, y, trueColour) : self,
    };
    // Only the four neighbours are averaged, not the pixel itself, with integer truncation.
    return {(n[0].r + n[1].r + n[2].r + n[3].r) / 4, (n[0].g + n[1].g + n[2].g + n[3].g) / 4,
            (n[0].b + n[1].b + n[2].b + n[3].b) / 4};
}

}  // namespace

void applyEffectStamp(COXDIB& image, EffectStroke& stroke, const BrushSet& brush, int x, int y,
                      uint32_t background, const BrushEffectSettings& fx, const EffectLimits& limits) {
    if (fx.fxType != kFxSmooth && fx.fxType != kFxTransparency) return;
    if (image.IsEmpty() || !brush.usable() || !stroke.inProgress) return;
    const int W = image.Width(), H = image.Height();
    if (!stroke.fits(image)) return;
    const bool trueColour = image.GetBitCount() == 24;
    // The brush must be of the image's kind, since its pixels are read as 3 bytes or 1 byte to
    // match.
    if (trueColour != brush.trueColour) return;
    const int w = brush.width, h = brush.height;
    const int left = brush.left(x), top = brush.top(y);
    // The pixels about to change keep their start state first.
    stroke.keep(image, left, top, left + w, top + h);
    const uint8_t* src = brush.pixels();
    const int i0 = std::max(0, -top), i1 = std::min(h, H - top);
    const int j0 = std::max(0, -left), j1 = std::min(w, W - left);
    for (int i = i0; i < i1; ++i) {
        const int py = top + i;
        uint8_t* row = image.Row(py);
        for (int j = j0; j < j1; ++j) {
            const int px = left + j;
            // A pixel written earlier in this stroke is skipped, so overlapping stamps never blend
            // twice.
            if (stroke.marked(px, py)) continue;
            Rgb brushColour;
            if (trueColour) {
                const uint8_t* s = src + (size_t(i) * size_t(w) + size_t(j)) * 3;
                if (makeColour(s[0], s[1], s[2]) == (background & 0xFFFFFF)) continue;
                brushColour = {s[0], s[1], s[2]};
            } else {
                const uint8_t c = src[size_t(i) * size_t(w) + size_t(j)];
                if (c == background) continue;
                if (c >= limits.colourCount) continue;
                // The stencil test uses the pixel's current index, not its start index.
                if (limits.protectedColours && limits.protectedColours[row[px]]) continue;
                const uint32_t pc = image.GetPaletteEntry(c);
                brushColour = {colourRed(pc), colourGreen(pc), colourBlue(pc)};
            }
            Rgb out;
            if (fx.fxType == kFxSmooth) {
                out = smoothed(stroke, image, px, py, trueColour);
            } else {
                const int g = effectOpacity(fx, !trueColour, i, j, w, h);
                const Rgb start = startColour(stroke, image, px, py, trueColour);
                // g percent brush, the rest start colour; for example, g 25, brush red 200 and
                // start red 40 give (5000 + 3000) / 100 = 80.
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
            // Marking after writing is what keeps later stamps of this stroke off this pixel.
            stroke.mark(px, py);
        }
    }
}

}  // namespace pixmara
