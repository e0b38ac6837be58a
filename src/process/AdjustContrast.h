#pragma once
// Contrast Adjustment, value -100 to 100: a scaling about the palette's mean
// for palette images, a tone curve through five points for true colour.

#include <array>
#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

// The true-colour tone curve of a value; value 0 gives the identity.
std::array<uint8_t, 256> contrastCurve(int value);

void adjustContrast(const COXDIB& source, COXDIB& target, int value);

}  // namespace pixmara
