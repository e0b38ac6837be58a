#pragma once
// Sharpen and Blur (24-bit images, levels 0 to 100): a pixel against its
// eight neighbours, the border repeated.

#include "image/COXDIB.h"

namespace pixmara {

// c' = c + s (8c - sum of the 8 neighbours), s = level / 200, clamped and
// truncated; levels above 99 count as 100, below 1 as 0.
void sharpenImage(COXDIB& image, int level);

// c' = trunc(s (sum of the 8 neighbours / 8) + (1 - s) c), s = level / 100.
void blurImage(COXDIB& image, int level);

}  // namespace pixmara
