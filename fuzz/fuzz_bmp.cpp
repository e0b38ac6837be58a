// Feeds arbitrary bytes to the BMP decoder and re-encodes what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto file = pixmara::decodeBmp({data, size})) {
        pixmara::ByteWriter out;
        pixmara::encodeBmp(*file, out);
    }
    return 0;
}
