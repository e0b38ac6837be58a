#pragma once
// The compressed image data of a PNG: rows filtered one by one (see
// PngRowFilter.h) and deflated by libdeflate into one zlib stream, written
// out as IDAT chunks.
//
// Small pictures are compressed in one piece at the tightest level, with
// more than one filter choice tried. Larger ones are cut into strips that
// the available cores filter and compress side by side; the pieces are
// joined into one stream (DeflateJoin.h). Only a few strips are held at a
// time, so writing never holds a second full copy of the picture.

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
    // Writes raw row y (top row first) into `out`. Called from several
    // threads at once, for different rows.
    std::function<void(int y, uint8_t* out)> row;
};

struct DeflateLayout {
    size_t smallLimit = size_t(4) << 20;  // filtered bytes compressed in one piece
    size_t stripBytes = size_t(8) << 20;  // filtered bytes per strip beyond that
};

// Appends a chunk with its length and CRC.
void writeChunk(ByteWriter& out, const char* type, const uint8_t* data, size_t size);

// Writes the IDAT chunks of the rows. False when memory runs out or the
// compressor fails.
bool writeImageData(const RowSource& source, ByteWriter& out, const DeflateLayout& layout = {});

}  // namespace pixmara::png
