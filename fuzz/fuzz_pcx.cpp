// Feeds arbitrary bytes to the PCX decoder and re-encodes what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto file = pixmara::decodePcx({data, size})) {
        pixmara::ByteWriter out;
        pixmara::encodePcx(*file, out);
    }
    return 0;
}
