// Feeds arbitrary bytes to the brush file reader, and writes back what it
// accepts: the written file must read back to the same brush.
#include <cstddef>
#include <cstdint>

#include "brush/BrushFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pixmara;
    const BrushFileRead read = decodeBrushFile(std::span<const uint8_t>(data, size));
    if (!read.ok()) return 0;
    const BrushFileContent& c = read.content;
    if (c.frames.empty() || c.frames.size() > size_t(kMaxBrushFileFrames) || c.width < 1 || c.height < 1 ||
        c.width > kMaxBrushFileSide || c.height > kMaxBrushFileSide)
        __builtin_trap();
    const size_t frameBytes = size_t(c.width) * size_t(c.height) * (c.trueColour ? 3 : 1);
    for (const auto& frame : c.frames)
        if (frame.size() != frameBytes) __builtin_trap();
    const std::vector<uint8_t> written = encodeBrushFile(c);
    const BrushFileRead again = decodeBrushFile(written);
    if (!again.ok() || again.content.frames != c.frames || again.content.transparent != c.transparent) __builtin_trap();
    return 0;
}
