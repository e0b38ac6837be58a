// Feeds arbitrary bytes to the TIFF reader, and writes back what it reads.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = pixmara::decodeTiff({data, size});
    if (file) {
        pixmara::ByteWriter out;
        pixmara::encodeTiff(*file, out);
    }
    return 0;
}
