#pragma once
// Gamma Correction (true colour only), value -100 to 100: gamma = v/100 + 1,
// exponent 1 / gamma (1 when gamma is 0).

#include <array>
#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

std::array<uint8_t, 256> gammaTable(int value);

void adjustGamma(const COXDIB& source, COXDIB& target, int value);

}  // namespace pixmara
