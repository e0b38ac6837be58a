/*
 * Keeps a copy-on-write overlay of an image in 64 x 64 pixel tiles. capture sizes the tile grid
 * for a source image without copying any pixels; plotContrast and erase copy a tile from the
 * source the first time they write into it; shown and picture read the source with the written
 * tiles over it. Each drawing call first checks covers, so a band taken over an image of another
 * size or depth ignores it. release or a new capture drops every tile, and the palette contrast
 * colours come from the darkest and brightest entries found at capture.
 */
#include "view/RubberBand.h"

#include <algorithm>
#include <cstring>

namespace pixmara {

namespace {
// The mean of the three channels, so 0 to 255.
int brightness(uint32_t c) { return (colourRed(c) + colourGreen(c) + colourBlue(c)) / 3; }
}  // namespace

// A call resets darkest and brightest to 0; on an empty source the band stays uncaptured. Tile
// counts round up: a width of 100 gives (100 + 63) >> 6 = 2 tiles across.
void RubberBand::capture(const COXDIB& source, int colourCount) {
    forgetTiles();
    darkest = brightest = 0;
    if (source.IsEmpty()) return;
    width_ = source.Width();
    height_ = source.Height();
    bitCount_ = source.GetBitCount();
    bytesPerPixel_ = bitCount_ == 24 ? 3 : 1;
    tilesAcross_ = (width_ + kTileSide - 1) >> kTileShift;
    const size_t tilesDown = size_t((height_ + kTileSide - 1) >> kTileShift);
    tiles_.resize(size_t(tilesAcross_) * tilesDown);
    tileRowsDrawn_.assign(tilesDown, 0);
    // True-colour bands return here, so darkest and brightest stay 0 for them.
    if (bitCount_ > 8) return;
    int low = 256, high = -1;
    // The comparisons are strict, so among equally bright entries the lowest index wins; a
    // colourCount above 256 is capped.
    for (int i = 0; i < colourCount && i < 256; ++i) {
        const int b = brightness(source.GetPaletteEntry(i));
        if (b < low) low = b, darkest = i;
        if (b > high) high = b, brightest = i;
    }
}

void RubberBand::release() {
    active = false;
    forgetTiles();
}

void RubberBand::forgetTiles() {
    // Zeroing width_ is what makes captured() false again.
    width_ = height_ = bitCount_ = bytesPerPixel_ = tilesAcross_ = 0;
    tiles_.clear();
    tileRowsDrawn_.clear();
}

bool RubberBand::covers(const COXDIB& source) const {
    return captured() && !source.IsEmpty() && source.Width() == width_ && source.Height() == height_ &&
           source.GetBitCount() == bitCount_;
}

// The band's pixel at (x, y), copying its tile from `source` on first use.
uint8_t* RubberBand::pixelForWriting(const COXDIB& source, int x, int y) {
    // A tile is allocated at its full 64 rows, but only the part inside the image is copied: the
    // edge tile starting at column 64 of a 100-wide image copies 36 pixels per row.
    std::unique_ptr<uint8_t[]>& tile = tiles_[tileIndex(x, y)];
    const int bpp = bytesPerPixel_;
    if (!tile) {
        tile = std::make_unique<uint8_t[]>(size_t(kTileSide) * tileRowBytes());
        const int left = x & ~(kTileSide - 1), top = y & ~(kTileSide - 1);
        const size_t bytes = size_t(std::min(kTileSide, width_ - left)) * size_t(bpp);
        for (int row = top; row < std::min(top + kTileSide, height_); ++row)
            std::memcpy(tile.get() + size_t(row - top) * tileRowBytes(), source.Row(row) + size_t(left) * size_t(bpp),
                        bytes);
        // Marks the whole tile row, so picture can skip rows of tiles that were never written.
        tileRowsDrawn_[size_t(y >> kTileShift)] = 1;
    }
    // The low six bits of x and y give the pixel's place inside its tile.
    return tile.get() + size_t(y & (kTileSide - 1)) * tileRowBytes() + size_t(x & (kTileSide - 1)) * size_t(bpp);
}

// There is no bounds check here; the point must already lie inside the source.
const uint8_t* RubberBand::shown(const COXDIB& source, int x, int y) const {
    if (const uint8_t* tile = tileAt(x, y))
        return tile + size_t(y & (kTileSide - 1)) * tileRowBytes() +
               size_t(x & (kTileSide - 1)) * size_t(bytesPerPixel_);
    return source.Row(y) + size_t(x) * size_t(bytesPerPixel_);
}

void RubberBand::plotContrast(const COXDIB& source, int x, int y) {
    if (!covers(source) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* d = pixelForWriting(source, x, y);
    // The contrast is judged from the source pixel, not the band, so plotting the same point twice
    // gives the same result: white over a dark pixel, black over a light one.
    if (bitCount_ == 24) {
        const uint8_t* s = source.Row(y) + x * 3;
        const uint8_t v = (s[0] + s[1] + s[2]) / 3 < 128 ? 255 : 0;
        d[0] = d[1] = d[2] = v;
    } else {
        const int index = source.Row(y)[x];
        // Palette bands write the brightest index over dark colours and the darkest over light
        // ones.
        d[0] = uint8_t(brightness(source.GetPaletteEntry(index)) < 128 ? brightest : darkest);
    }
}

void RubberBand::erase(const COXDIB& source, int x, int y) {
    if (!covers(source) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // A pixel never drawn on already shows the image.
    if (!tileAt(x, y)) return;
    uint8_t* d = pixelForWriting(source, x, y);
    // Copies the source pixel into the tile, undoing any contrast pixel written there.
    std::memcpy(d, source.Row(y) + size_t(x) * size_t(bytesPerPixel_), size_t(bytesPerPixel_));
}

COXDIB RubberBand::picture(const COXDIB& source) const {
    COXDIB copy;
    copy.CopyFrom(source);
    // When the band does not cover the source, the copy comes back unchanged.
    if (!covers(source) || copy.IsEmpty()) return copy;
    for (int y = 0; y < height_; ++y) {
        if (!rowDrawn(y)) continue;
        uint8_t* row = copy.Row(y);
        for (int x = 0; x < width_; x += kTileSide) {
            const uint8_t* tile = tileAt(x, y);
            if (!tile) continue;
            // Each tile is copied one row at a time, clipped at the image's right edge.
            const size_t bytes = size_t(std::min(kTileSide, width_ - x)) * size_t(bytesPerPixel_);
            std::memcpy(row + size_t(x) * size_t(bytesPerPixel_), tile + size_t(y & (kTileSide - 1)) * tileRowBytes(),
                        bytes);
        }
    }
    return copy;
}

}  // namespace pixmara
