#pragma once
// The palette editor's RGB <-> HSV conversions: H in degrees (0..360),
// S and V in percent; channels come back truncated toward zero.

#include <cstddef>
#include <cstdint>

namespace pixmara {

struct HsvColour {
    double h = 0, s = 0, v = 0;
};

HsvColour rgbToHsv(uint32_t colour);
uint32_t hsvToRgb(const HsvColour& hsv);

// The colour of the editor's hue strip at a hue in degrees (full S and V).
inline uint32_t hueColour(int degrees) { return hsvToRgb({double(degrees), 100, 100}); }

}  // namespace pixmara
