#pragma once
// The compressed image data of a PNG: rows filtered one by one (see
// PngRowFilter.h) and deflated into one zlib stream, written out as IDAT
// chunks.
//
// Pictures of moderate size are filtered into one buffer and compressed
// in one call to libdeflate, which is several times faster than zlib at
// the same ratio; small ones try more than one filter choice and keep the
// smallest result. Very large pictures are filtered and compressed strip
// by strip through zlib, so that writing never holds a second full copy
// of the picture.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "image/ByteStream.h"

namespace pixmara::png {

struct RowSource {
    int height = 0;
    size_t rowBytes = 0;    // raw bytes of one row, without the filter byte
    int bytesPerPixel = 1;  // of a whole pixel; 1 for packed samples
    bool palette = false;
    // Writes raw row y (top row first) into `out`.
    std::function<void(int y, uint8_t* out)> row;
};

// Appends a chunk with its length and CRC.
void writeChunk(ByteWriter& out, const char* type, const uint8_t* data, size_t size);

// Filtered data up to this size is compressed in one piece, larger data
// in strips.
inline constexpr size_t kWholeImageLimit = size_t(64) << 20;

// Writes the IDAT chunks of the rows. False when memory runs out or the
// compressor fails.
bool writeImageData(const RowSource& source, ByteWriter& out, size_t wholeLimit = kWholeImageLimit);

}  // namespace pixmara::png
