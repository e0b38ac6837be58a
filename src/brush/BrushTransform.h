#pragma once
// The pixel work of the brush transforms, on every frame of one brush set:
// flips, the quarter turn, resizing (nearest or bilinear), rotation by any
// angle and the four-corner deform. Nothing here knows about tools or
// documents; the commands in view/BrushTransformCommands.h call these.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "brush/Brush.h"

namespace pixmara {

// The frames of a brush set with their size. Pixels as in BrushSet: one
// palette index, or red, green, blue, per pixel; rows from the top.
struct BrushPixels {
    std::vector<std::vector<uint8_t>> frames;
    int width = 0, height = 0;
    bool trueColour = false;

    int bytesPerPixel() const { return trueColour ? 3 : 1; }
    bool valid() const;
    static BrushPixels of(const BrushSet& set);
};

// How resampling reads the brush.
struct BrushSampling {
    bool bilinear = true;
    // The transparent value: a palette index, or a colour reference (red in
    // the low byte) for true colour.
    uint32_t transparent = 0;
    // 256-colour bilinear resampling mixes in RGB through this palette
    // (colour references) and maps back by nearest colour; without one, or
    // for a built-in shape's placeholder palette, nearest sampling is used.
    const std::array<uint32_t, 256>* palette = nullptr;
    // 256-colour bilinear stretching keeps the transparent index out of the
    // mixing (the brush-stretch tool).
    bool protectTransparent = false;
};

// Largest brush a transform makes: a side of 16384 pixels and 256 MB of
// frames in all. A larger result is refused (the brush stays as it was).
constexpr int kMaxTransformedBrushSide = 16384;
constexpr uint64_t kMaxTransformedBrushBytes = 256ull << 20;
bool brushSizeAllowed(int width, int height, int bytesPerPixel, size_t frameCount);

// Columns x and width - 1 - x (rows y and height - 1 - y) exchanged in every frame.
void flipBrushHorizontally(BrushPixels& brush);
void flipBrushVertically(BrushPixels& brush);
// A quarter turn clockwise: new (x, y) = old (y, H - 1 - x).
void rotateBrush90(BrushPixels& brush);

// Every frame resampled to newWidth x newHeight. Nullopt when the size is
// not at least 1 x 1 or over the limit.
std::optional<BrushPixels> resizeBrushPixels(const BrushPixels& source, int newWidth, int newHeight,
                                             const BrushSampling& sampling);

// Every frame rotated about its centre by `radians` (clockwise positive)
// into the bounding box of the rotated rectangle; uncovered pixels take the
// transparent value. True colour with bilinear sampling maps the frame onto
// the rotated corners with deformBrushPixels; otherwise nearest sampling.
std::optional<BrushPixels> rotateBrushPixels(const BrushPixels& source, double radians,
                                             const BrushSampling& sampling);

// Corners of a deform quad in image pixels: top-left, top-right,
// bottom-right, bottom-left.
struct QuadPoint {
    int x = 0, y = 0;
    bool operator==(const QuadPoint&) const = default;
};
using DeformQuad = std::array<QuadPoint, 4>;

// The frames mapped onto the quad by forward mapping. The result is
// (max x - min x) by (max y - min y), at least 1 x 1, with the corners
// taken relative to (min x, min y); pixels no source point reaches are
// transparent.
std::optional<BrushPixels> deformBrushPixels(const BrushPixels& source, const DeformQuad& quad,
                                             const BrushSampling& sampling);

// The palette index nearest a colour reference: smallest sum of squared
// channel differences, lowest index on ties.
uint8_t nearestBrushPaletteIndex(const std::array<uint32_t, 256>& palette, uint32_t colour);

}  // namespace pixmara
