// Feeds arbitrary bytes to the BMP decoder and re-encodes what it accepts.
// A few bytes of RLE data may rightly claim a huge blank image; those are
// not re-encoded, to keep the run fast.
#include <cstddef>
#include <cstdint>

#include "formats/codecs/Codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = pixmara::decodeBmp({data, size});
    if (file && int64_t(file->images[0].width()) * file->images[0].height() <= (1 << 20)) {
        pixmara::ByteWriter out;
        pixmara::encodeBmp(*file, out);
    }
    return 0;
}
