#pragma once
// Add Noise (24-bit images, level 1 to 100): every channel of every pixel
// moves by trunc((r / 32767 - 0.5) level), r drawn from the random source
// for each channel (rows from the top, pixels from the left, red, green,
// then blue).

#include "image/COXDIB.h"
#include "platform/Random.h"

namespace pixmara {

void addNoise(COXDIB& image, int level, platform::Random& random);

}  // namespace pixmara
