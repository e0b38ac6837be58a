#pragma once
// Erode and Dilate (24-bit images): each channel becomes the minimum or the
// maximum over the pixel, its left neighbour, the pixel below and the pixel
// below-left; samples outside the image read the bottom-left pixel.

#include "image/COXDIB.h"

namespace pixmara {

void erodeImage(COXDIB& image);
void dilateImage(COXDIB& image);

}  // namespace pixmara
