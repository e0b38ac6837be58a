#pragma once
// Red-eye reduction on a true-colour image: inside a rectangle, pixels whose
// red clearly dominates green and blue, with a hue close to pure red, lose
// their red toward the mean of green and blue, which turns a red pupil into
// the dark grey it should have been. Skin and lips are red too, but their
// green and blue stay well above a flash-lit pupil's, so they are left alone
// at the normal settings.

#include "image/COXDIB.h"

namespace pixmara {

struct RedEyeSettings {
    int saturationLevel = 50;  // 0..100: how far red may dominate before it is reduced
    int colourRange = 50;      // 0..100: width of the band of reddish hues treated
};

// How strongly a pixel is reduced, 0 (left alone) to 256 (red becomes the
// mean of green and blue).
int redEyeWeight(int red, int green, int blue, const RedEyeSettings& settings);

// Reduces red eye in [left, right) x [top, bottom) of a 24-bit image; the
// rectangle is clipped to the image. Other depths are left alone (false).
bool reduceRedEye(COXDIB& image, int left, int top, int right, int bottom, const RedEyeSettings& settings);

}  // namespace pixmara
