// Feeds arbitrary bytes to the buffer's BMP body reader.
#include <cstddef>
#include <cstdint>

#include "image/COXDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pixmara::ByteReader in({data, size});
    pixmara::COXDIB dib;
    if (dib.ReadDib(in)) {
        pixmara::ByteWriter out;
        dib.WriteDib(out);
    }
    return 0;
}
