#pragma once
// Scaling of whole images. Three filters:
//  - none: new pixel (x, y) = old pixel (trunc(x * W0 / W), trunc(y * H0 / H))
//    in double precision;
//  - standard: bilinear interpolation, or, when the image shrinks in both
//    directions, the average of every source pixel the new pixel covers
//    (weighted by how much of it is covered);
//  - alternative: cubic B-spline interpolation.
// 24-bit images are filtered per channel. 8-bit (palette) images are
// filtered on the colours their indices stand for and every result is
// mapped back to the nearest of the first paletteSize entries, so the
// result indexes the same palette.

#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

enum class ResampleFilter { None = 0, Standard = 1, Alternative = 2 };

// Builds out as a newWidth x newHeight image of source's depth (8 or 24
// bits); 8-bit images keep their 256 palette entries and the buffer flags
// carry over. paletteSize (2, 16 or 256) limits the entries the filtered
// palette results may use. Fails for other depths, sizes outside the
// buffer limits, or when memory runs out.
bool resampleImage(const COXDIB& source, int newWidth, int newHeight, ResampleFilter filter, int paletteSize,
                   COXDIB& out);

// The palette size the filtered palette resampling may use for a frame of
// the given nominal depth: 2 for 1 bit, 16 for 4 bits, else 256.
int paletteSizeForDepth(int depth);

}  // namespace pixmara
