#pragma once
// Rotation by 90 degrees clockwise and the two flips of 8- and 24-bit images.

#include "image/COXDIB.h"

namespace pixmara {

struct AnimFrame;

// out becomes the source turned clockwise: width and height exchanged, new
// pixel (x, y) = old pixel (y, H0 - 1 - x), rows from the top; 8-bit images
// keep their 256 palette entries, and the buffer flags carry over.
bool rotateImageClockwise(const COXDIB& source, COXDIB& out);

// Rotates the main image, every layer and the alpha channel of the frame;
// the frame takes the main image's new size. Nothing changes on failure.
bool rotateFrameClockwise(AnimFrame& frame);

// In place: the first width / 2 pixels of every row change places with
// their mirror pixels.
void flipImageHorizontally(COXDIB& image);
// In place: row i changes places with row height - 1 - i for i < height / 2.
void flipImageVertically(COXDIB& image);

}  // namespace pixmara
