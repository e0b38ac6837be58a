#pragma once
// Colour Balance/Brightness: an offset per channel from the red, green and
// blue slider values (-100 to 100).

#include "image/COXDIB.h"

namespace pixmara {

struct ColourBalance {
    int red = 0, green = 0, blue = 0;
};

// The offset of a slider value: trunc(value * 255 / 100), -255 to 255.
inline int colourBalanceOffset(int value) { return value * 255 / 100; }

void adjustColourBalance(const COXDIB& source, COXDIB& target, const ColourBalance& values);

// The lock of the dialog: slider `moved` (0 red, 1 green, 2 blue) changed
// to newValue; the other two move by the same difference, each clamped to
// -100 to 100.
ColourBalance moveLockedSlider(ColourBalance values, int moved, int newValue);

}  // namespace pixmara
