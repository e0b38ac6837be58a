#pragma once
// The quick way through the PNG files photos are: 8-bit RGB or RGBA, not
// interlaced. The whole image stream is inflated at once by libdeflate
// (the file is in memory already) and the rows unfiltered in place. Any
// other kind of file, and any file with a fault (a checksum, a stream that
// ends early or runs on), is left to the full reader, so what it reports
// and what it keeps stay as they were.

#include <cstdint>
#include <span>

#include "formats/CodecImage.h"

namespace pixmara::png {

// True when the file was read into `image` (pixels, and the alpha plane of
// an RGBA file); false when the full reader is to read it.
bool readCommonPng(std::span<const uint8_t> data, CodecImage& image);

// Undoes the row filters of `rows` in place: each row is a filter type
// byte and rowBytes bytes, pixels of 3 or 4 bytes, and 8 bytes to spare
// follow the last row. False on an unknown filter type or pixel size.
bool unfilterRows(uint8_t* rows, size_t rowBytes, size_t rowCount, int bytesPerPixel);

}  // namespace pixmara::png
