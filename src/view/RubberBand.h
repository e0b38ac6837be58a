#pragma once
// Rubber bands: shape outlines drawn in pixels that contrast with the image,
// so the image itself is never touched until the shape is final. The band
// behaves as a copy of the frame's image taken at the press, but only the
// square tiles it has drawn on are copied: a press costs nothing on a big
// picture, and the view shows the image with those tiles over it.

#include <cstdint>
#include <memory>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara {

class RubberBand {
public:
    static constexpr int kTileShift = 6;  // 64 x 64 pixel tiles
    static constexpr int kTileSide = 1 << kTileShift;

    bool active = false;
    int darkest = 0,
        brightest = 0;  // palette images: extreme indexes by (R + G + B) / 3

    // Takes a fresh band over `source` (nothing drawn on it yet; `active`
    // stays as it is) and finds
    // its darkest and brightest palette entries among the first
    // `colourCount`.
    void capture(const COXDIB& source, int colourCount);
    // Puts the contrasting pixel of `source` at (x, y) into the band.
    void plotContrast(const COXDIB& source, int x, int y);
    // Puts the pixel of `source` at (x, y) back into the band.
    void erase(const COXDIB& source, int x, int y);
    void release();

    // True once a band was taken and until it is released.
    bool captured() const { return width_ > 0; }
    // Whether the band was taken over an image of this size and depth.
    bool covers(const COXDIB& source) const;
    // The pixel the band shows at (x, y), which must lie inside `source`:
    // from its tile where it has drawn, else the image's own.
    const uint8_t* shown(const COXDIB& source, int x, int y) const;
    // The tile holding (x, y) or null; its rows are tileRowBytes() apart.
    const uint8_t* tileAt(int x, int y) const { return tiles_[tileIndex(x, y)].get(); }
    size_t tileRowBytes() const { return size_t(kTileSide) * size_t(bytesPerPixel_); }
    // Whether any tile of the tile row holding image row y was drawn on.
    bool rowDrawn(int y) const { return tileRowsDrawn_[size_t(y >> kTileShift)] != 0; }
    int bytesPerPixel() const { return bytesPerPixel_; }

    // The whole picture the band shows: `source` with the drawn tiles over it.
    COXDIB picture(const COXDIB& source) const;

private:
    size_t tileIndex(int x, int y) const {
        return size_t(y >> kTileShift) * size_t(tilesAcross_) + size_t(x >> kTileShift);
    }
    void forgetTiles();
    uint8_t* pixelForWriting(const COXDIB& source, int x, int y);

    int width_ = 0, height_ = 0, bitCount_ = 0, bytesPerPixel_ = 0, tilesAcross_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> tiles_;
    std::vector<uint8_t> tileRowsDrawn_;
};

}  // namespace pixmara
