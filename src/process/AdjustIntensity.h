#pragma once
// Colour Intensity Adjustment, value -100 to 100: each channel moves away
// from (or towards) the colour's grey by a factor.

#include "image/COXDIB.h"

namespace pixmara {

// 1 + v / 40 for v >= 0 (up to 3.5), (v + 100) / 100 below (down to 0),
// held in single precision.
float intensityFactor(int value);

void adjustIntensity(const COXDIB& source, COXDIB& target, int value);

}  // namespace pixmara
