// Feeds arbitrary text to the script reader: it must split and check any
// bytes without reading out of bounds, and every line it accepts must
// again pass the checks it was read with.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pixmara::batch;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptRead read = readScript(text);
    for (const ScriptLine& line : read.lines) {
        if (line.words.empty() || line.number < 1) __builtin_trap();
        if (checkScriptLine(line.words)) __builtin_trap();
    }
    for (const ScriptError& error : read.errors)
        if (error.line < 1 || error.message.empty()) __builtin_trap();
    return 0;
}
