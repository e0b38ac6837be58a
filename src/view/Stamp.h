#pragma once
// Putting the brush into an image at a point: the plain stamp, and the
// anti-aliased true-colour stamp that blends the ends of every run.

#include <cstdint>

namespace pixmara {

class COXDIB;
struct BrushSet;

struct StampParams {
    bool rightButton = false;   // paint every brush pixel in the background colour
    uint32_t background = 0;    // palette: index; true colour: colour reference
    int colourCount = 256;      // palette images: indexes at or above are never written
    const int* protectedColours = nullptr;  // palette images with the stencil on
    bool antiAlias = false;     // true colour only
};

// Stamps `brush` (its current frame) with its handle at (x, y). The brush
// set must match the image's depth; pixels outside the image are skipped.
void stampBrush(COXDIB& image, const BrushSet& brush, int x, int y, const StampParams& params);

// The anti-aliased true-colour stamp: the first and last opaque pixel of
// every horizontal and vertical run is blended half-and-half with the image.
void stampAntiAliased(COXDIB& image, const BrushSet& brush, int x, int y, uint32_t background);

}  // namespace pixmara
