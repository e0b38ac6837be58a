// Feeds arbitrary bytes to the JPEG reader, and writes back what it reads.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = pixmara::decodeJpeg({data, size});
    if (file) {
        pixmara::ByteWriter out;
        pixmara::encodeJpeg(*file, out);
    }
    return 0;
}
