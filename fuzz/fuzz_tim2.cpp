// Feeds arbitrary bytes to the TIM2 reader and writes back what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/Tim2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pixmara::AnimFrame frame;
    if (pixmara::readTim2({data, size}, frame)) {
        pixmara::ByteWriter out;
        pixmara::writeTim2(frame, out);
    }
    return 0;
}
