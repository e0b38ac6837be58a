#pragma once
// Brush Special Effects: Smooth/Blur and Transparency/Tint strokes. Every
// effect reads the image as it was when the stroke started and marks each
// changed pixel, so a pixel changes at most once per stroke and never
// accumulates.

#include <cstdint>
#include <vector>

#include "image/COXDIB.h"
#include "view/Tool.h"

namespace pixmara {

struct BrushSet;

enum FxType : int { kFxNone = 0, kFxSmooth = 1, kFxTransparency = 2 };
enum ControlledType : int {
    kLeftToRight = 0,
    kRightToLeft = 1,
    kTopToBottom = 2,
    kBottomToTop = 3,
    kCentreOutwards = 4,
};

struct BrushEffectSettings {
    int fxType = kFxNone;
    int fxOpacity = 50;          // percent, with transparencyMode 1
    int transparencyMode = 1;    // 1 "All brush", 0 controlled gradient
    int controlledType = kCentreOutwards;
    int from = 100, to = 0;      // percent at the gradient's start and end
};

// The state of one effect stroke. The image as it was at the stroke's start
// is kept only where the stroke changes it: tiles of the image are copied
// just before their first change (keep), and the marks of changed pixels
// live with those copies. Everything else of the image is still as it was,
// so it is read from the image itself. The buffers stay allocated from one
// stroke to the next, so a button-down costs neither a whole-image copy nor
// a whole-image mask.
class EffectStroke {
public:
    static constexpr int kTileSize = 64;

    // A stroke over image begins; nothing is copied yet.
    void start(const COXDIB& image);
    // The stroke is over (the buffers are kept for the next one).
    void finish();
    // Copies the tiles of the rectangle (right and bottom exclusive) that
    // were not copied yet. Called before pixels there change.
    void keep(const COXDIB& image, int left, int top, int right, int bottom);
    // Whether image is the shape this stroke started on.
    bool fits(const COXDIB& image) const;
    // The pixel (x, y) as it was when the stroke started (3 bytes blue,
    // green, red, or one palette index).
    const uint8_t* startPixel(const COXDIB& image, int x, int y) const;
    // The pixel was changed by this stroke (only pixels of kept tiles can be).
    bool marked(int x, int y) const;
    void mark(int x, int y);
    // Bytes the kept tiles and their marks take (for benchmarks and tests).
    size_t bytesKept() const { return size_t(kept_) * (tileBytes() + kTileSize * kTileSize); }

    Point lastEffectPoint;
    bool inProgress = false;

private:
    size_t tileBytes() const { return size_t(kTileSize) * kTileSize * size_t(bytesPerPixel_); }
    int tileOf(int x, int y) const { return (y / kTileSize) * tilesX_ + x / kTileSize; }

    int width_ = 0, height_ = 0, bitCount_ = 0, bytesPerPixel_ = 1;
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<int32_t> slotOfTile_;  // per tile: its copy's number, -1 while not copied
    std::vector<uint8_t> copies_;      // the kept tiles, kTileSize rows of kTileSize pixels each
    std::vector<uint8_t> marks_;       // one per pixel of each kept tile
    int kept_ = 0;
};

// Opacity in percent of brush pixel (row i, column j) of a w x h brush.
// Palette images trade the formulas of the two horizontal and of the two
// vertical directions. A centre-outwards brush whose smaller side is 1
// (radius 0) uses From everywhere within the radius.
int effectOpacity(const BrushEffectSettings& fx, bool paletteImage, int i, int j, int w, int h);

// Index of the palette entry nearest to (r, g, b): smallest sum of absolute
// differences, lowest index on ties, searched over the first `count` entries.
int nearestPaletteIndex(const COXDIB& image, int count, int r, int g, int b);

// Where an effect may write on a palette image.
struct EffectLimits {
    int colourCount = 256;             // 2, 16 or 256; brush indexes beyond are skipped
    const int* protectedColours = nullptr;  // set while the stencil is on
};

// Applies one effect stamp of `brush` placed at (x, y) to `image`.
// `background` is the transparent value (index or colour reference).
void applyEffectStamp(COXDIB& image, EffectStroke& stroke, const BrushSet& brush, int x, int y,
                      uint32_t background, const BrushEffectSettings& fx, const EffectLimits& limits);

}  // namespace pixmara
