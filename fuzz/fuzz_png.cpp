// Feeds arbitrary bytes to the PNG reader, and writes back what it reads.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = pixmara::decodePng({data, size});
    if (file) {
        pixmara::ByteWriter out;
        pixmara::encodePng(*file, out);
    }
    return 0;
}
