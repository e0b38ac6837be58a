// Feeds arbitrary bytes to the TGA decoder and re-encodes what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto file = pixmara::decodeTga({data, size})) {
        pixmara::ByteWriter out;
        pixmara::encodeTga(*file, out);
    }
    return 0;
}
