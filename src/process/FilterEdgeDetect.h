#pragma once
// Edge Detect (24-bit images): 255 - (8c - sum of the 8 neighbours) per
// channel, clamped; samples outside the image read the bottom-left pixel.
// Flat areas become white, edges dark.

#include "image/COXDIB.h"

namespace pixmara {

void edgeDetectImage(COXDIB& image);

}  // namespace pixmara
