#pragma once
// De-speckle: one iteration of Crimmins speckle removal on each channel
// plane of a 24-bit image.

#include "image/COXDIB.h"

namespace pixmara {

void despeckleImage(COXDIB& image);

}  // namespace pixmara
