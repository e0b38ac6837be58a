// Feeds arbitrary bytes to the TIM2 reader and writes back what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto file = pixmara::decodeTim2({data, size})) {
        pixmara::ByteWriter out;
        pixmara::encodeTim2(*file, out);
    }
    return 0;
}
