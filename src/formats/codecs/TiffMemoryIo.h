#pragma once
// libtiff client I/O over memory: reading from a span, writing into a
// growable byte vector (libtiff seeks back to patch directory offsets).

#include <tiffio.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pixmara {

struct TiffMemory {
    std::span<const uint8_t> input;  // reading
    std::vector<uint8_t>* output = nullptr;  // writing
    uint64_t pos = 0;
};

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Opens a TIFF over the memory object; mode "r" or "w". Error and warning
// texts are dropped. Null on failure.
TiffPtr openTiffInMemory(TiffMemory& memory, const char* mode);

}  // namespace pixmara
