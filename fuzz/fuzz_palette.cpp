// Feeds arbitrary bytes to the palette readers (our .pal, GIMP, JASC-PAL,
// Adobe colour tables, hex lists) under each extension hint, and writes
// back in every format what they accept.
#include <cstddef>
#include <cstdint>

#include "colour/PaletteFile.h"
#include "colour/PaletteFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pixmara;
    const std::span<const uint8_t> bytes(data, size);
    decodePaletteFile(bytes);
    for (const char* extension : {"", "gpl", "pal", "act", "hex"}) {
        const PaletteFileRead read = readPaletteColours(bytes, extension);
        if (!read.ok()) continue;
        if (read.colours.empty() || read.colours.size() > 256) __builtin_trap();
        for (PaletteFormat format :
             {PaletteFormat::Gimp, PaletteFormat::Jasc, PaletteFormat::Act, PaletteFormat::Hex, PaletteFormat::Pixmara})
            writePaletteColours(read.colours, format, read.name);
    }
    return 0;
}
