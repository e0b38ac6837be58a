#pragma once
// libtiff client I/O: reading from a span, writing into a ByteWriter
// (which may pass the bytes on to a file as they come; libtiff seeks back
// to patch directory offsets).

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "image/ByteStream.h"

namespace pixmara {

struct TiffMemory {
    std::span<const uint8_t> input;  // reading
    ByteWriter* output = nullptr;  // writing, from where the writer stood when opened
    uint64_t pos = 0;
    uint64_t base = 0;  // the writer's size when opened
};

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Opens a TIFF over the memory object; mode "r" or "w". Error and warning
// texts are dropped. Null on failure.
TiffPtr openTiffInMemory(TiffMemory& memory, const char* mode);

}  // namespace pixmara
