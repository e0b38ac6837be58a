#pragma once
// TIM2 textures (".tm2"): one 32-bit RGBA picture, read into a frame's
// 24-bit image and alpha channel, and written from them.

#include <cstdint>
#include <span>

#include "image/AnimFrame.h"
#include "image/ByteStream.h"

namespace pixmara {

// Reads the first picture of a TIM2 file (32-bit, or 24-bit taken as
// opaque) into `frame`: a 24-bit image, an alpha channel with the grey
// ramp, depth 24. The frame's name is the caller's business. On failure
// the frame is left as it was.
bool readTim2(std::span<const uint8_t> data, AnimFrame& frame);

// Writes the frame's 24-bit main image as a 32-bit TIM2 picture; alpha
// comes from the frame's alpha channel, or is 255 when it has none.
// Fails for frames that are not true colour.
bool writeTim2(const AnimFrame& frame, ByteWriter& out);

}  // namespace pixmara
