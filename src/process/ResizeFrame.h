#pragma once
// Resize/Crop of one frame: its new size from the settings, then its main
// image, every layer and its alpha channel rebuilt at that size, scaled
// ("Resize image" set) or cropped at the offset.

#include <cstdint>

#include "process/ResizeSettings.h"

namespace pixmara {

struct AnimFrame;

// Nothing in the frame changes on failure (memory, sizes beyond limits).
bool resizeFrame(AnimFrame& frame, const ResizeSettings& settings, uint8_t backgroundIndex,
                 uint32_t backgroundColour);

}  // namespace pixmara
