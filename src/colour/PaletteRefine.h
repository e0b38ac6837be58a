#pragma once
// A refined palette: passes of k-means (Lloyd's algorithm) started from a
// palette (the octree's). Each pass gives every colour to an entry and
// moves each entry to the mean of the colours it was given.
//
// For a mapping without dither the colours are the picture's own and each
// goes to its nearest entry, which lowers the squared error at every pass;
// they are counted first into cells of 4 x 4 x 4 values that keep their
// exact sums, so a pass costs the number of cells in use, not of pixels.
//
// A dithered mapping gives each entry the pixels' colours plus the error
// diffused onto them, which spread wider than the colours themselves, so
// the entries are then moved toward what the dither asked of them: each
// pass maps the picture with the dither, and each entry moves half way to
// the mean of the colours it was chosen for (a whole step overshoots and
// swings between passes). Each pass's squared error is measured and the
// best palette with its mapping is kept, so the result is never worse than
// the palette it started from.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "colour/Dither.h"
#include "colour/PackedPixels.h"

namespace pixmara {

inline constexpr int kNearestRefinePasses = 6;
inline constexpr int kDitherRefinePasses = 3;

// The palette after up to `passes` passes of nearest-colour k-means over
// packed RGB pixels (fewer when a pass moves no entry). Entries that no
// colour is nearest to stay where they were. An empty palette comes back
// empty.
std::vector<RgbColour> refinePalette(const uint8_t* rgb, size_t pixelCount, std::vector<RgbColour> palette,
                                     int passes = kNearestRefinePasses);

struct MappedPalette {
    std::vector<RgbColour> palette;
    PackedBuffer indices;  // width * height, the picture mapped to the palette
};

// The best of the palette and `passes` dithered refinements of it, with the
// picture mapped to it by the method.
MappedPalette refineForDither(const uint8_t* rgb, int width, int height, std::vector<RgbColour> palette,
                              DitherMethod method, int passes = kDitherRefinePasses);

}  // namespace pixmara
