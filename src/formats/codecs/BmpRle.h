#pragma once
// Run-length decoding of 4- and 8-bit BMP pixel data into an 8-bit index
// buffer.

#include <cstdint>
#include <span>

#include "image/COXDIB.h"

namespace pixmara::codec {

// Decodes RLE8 (bitsPerPixel 8) or RLE4 (4) data into `indices`, an 8-bit
// buffer of the image's size. Rows in the data run bottom-up unless
// topDown. Pixels the data skips keep index 0. False when the data ends
// before the end-of-bitmap code or the last row.
bool decodeBmpRle(std::span<const uint8_t> data, int bitsPerPixel, bool topDown, COXDIB& indices);

}  // namespace pixmara::codec
