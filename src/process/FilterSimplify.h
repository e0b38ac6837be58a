#pragma once
// Simplify (Oil Painting): factor passes (1 to 5) of the 3 x 3 median, each
// channel apart, the border repeated; each pass reads the previous one.

#include "image/COXDIB.h"

namespace pixmara {

void simplifyImage(COXDIB& image, int factor);

}  // namespace pixmara
