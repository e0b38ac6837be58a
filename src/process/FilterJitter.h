#pragma once
// Jitter (24-bit images): every pixel, rows from the top and pixels from
// the left, draws dx then dy, each trunc((r / 32767 - 0.5) 4) (-2 to 2),
// and takes the colour the image had at (x + dx, y + dy), or keeps its own
// when that point lies outside the image.

#include "image/COXDIB.h"
#include "platform/Random.h"

namespace pixmara {

// The move of one drawn value, -2 to 2.
inline int jitterMove(int r) { return int((double(r) / platform::Random::kMax - 0.5) * 4); }

void jitterImage(COXDIB& image, platform::Random& random);

}  // namespace pixmara
