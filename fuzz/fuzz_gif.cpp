// Feeds arbitrary bytes to the GIF reader (every frame composed), and writes back what it reads.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = pixmara::decodeGif({data, size});
    if (file) {
        pixmara::ByteWriter out;
        pixmara::encodeGif(*file, out);
    }
    return 0;
}
