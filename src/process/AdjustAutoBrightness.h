#pragma once
// Auto Correct Brightness (true colour only): equalises the luma histogram
// of the values strictly between 0 and 255 and shifts every pixel by the
// change of its luma.

#include <array>
#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

// Luma of a pixel: trunc(0.299 red + 0.587 green + 0.114 blue), exactly.
inline int lumaOf(int red, int green, int blue) { return (299 * red + 587 * green + 114 * blue) / 1000; }

// The shift d(Y) = T(Y) - Y for every luma, from the image's histogram
// (0 for lumas 0 and 255, and everywhere when no luma lies between them).
std::array<int, 256> autoBrightnessShifts(const COXDIB& image);

// Rewrites a 24-bit image in place; other depths are left alone.
void autoCorrectBrightness(COXDIB& image);

}  // namespace pixmara
