// Feeds arbitrary bytes to the PMX reader (whole document and first frame)
// and writes back what it accepts.
#include <cstddef>
#include <cstdint>

#include "formats/pmx/PmxReader.h"
#include "formats/pmx/PmxWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pixmara::CAnimDoc doc;
    if (pixmara::readPmx({data, size}, doc)) {
        pixmara::ByteWriter out;
        pixmara::writePmx(doc, out);
    }
    pixmara::AnimFrame frame;
    bool animation = false;
    pixmara::readPmxFirstFrame({data, size}, frame, animation);
    return 0;
}
