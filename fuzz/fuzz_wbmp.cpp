// Feeds arbitrary bytes to the WBMP decoder and re-encodes what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto file = pixmara::decodeWbmp({data, size})) {
        pixmara::ByteWriter out;
        pixmara::encodeWbmp(*file, out);
    }
    return 0;
}
