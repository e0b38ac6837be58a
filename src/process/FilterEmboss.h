#pragma once
// Emboss (24-bit images): 127 + (pixel above-left) - (pixel below-right)
// per channel, clamped; samples outside the image read the bottom-left
// pixel.

#include "image/COXDIB.h"

namespace pixmara {

void embossImage(COXDIB& image);

}  // namespace pixmara
