/*
 * Turns an 8-bit or 24-bit image into a new 8-bit image whose palette is the given colours, each
 * pixel replaced by the index of its nearest colour, and applies such a mapper to every frame of a
 * document. The result is built in a separate image and moved into place only on success, so a
 * failed mapping leaves its source untouched.
 */
#include "colour/PaletteMapping.h"

#include <array>

#include "colour/PaletteNearest.h"
#include "image/CAnimDoc.h"
#include "image/COXDIB.h"

namespace pixmara {

bool mapToPaletteNearest(const COXDIB& source, const std::vector<uint32_t>& colours, COXDIB& result) {
    if (source.IsEmpty() || colours.empty() || colours.size() > 256) return false;
    const int bits = source.GetBitCount();
    if (bits != 8 && bits != 24) return false;
    COXDIB mapped;
    if (!mapped.Create(8, source.Width(), source.Height())) return false;
    // Entries past the list repeat its last colour: with 3 colours, entries 3 to 255 all hold
    // colours[2].
    for (int i = 0; i < 256; ++i) mapped.SetPaletteEntry(i, colours[std::min(size_t(i), colours.size() - 1)]);
    const int count = int(colours.size());
    const int w = source.Width();
    if (bits == 8) {
        std::array<uint32_t, 256> from{};
        for (int i = 0; i < 256; ++i) from[size_t(i)] = source.GetPaletteEntry(i);
        std::array<uint32_t, 256> to{};
        for (int i = 0; i < count; ++i) to[size_t(i)] = colours[size_t(i)];
        // A palette image needs one nearest search per palette entry rather than per pixel, so the
        // pixel loop becomes a table lookup.
        const std::array<uint8_t, 256> map = nearestColourTable(from, to, count);
        for (int y = 0; y < source.Height(); ++y) {
            const uint8_t* s = source.Row(y);
            uint8_t* d = mapped.Row(y);
            for (int x = 0; x < w; ++x) d[x] = map[s[x]];
        }
    } else {
        NearestColourCache cache(colours.data(), count);
        for (int y = 0; y < source.Height(); ++y) {
            const uint8_t* s = source.Row(y);
            uint8_t* d = mapped.Row(y);
            // Rows of 24-bit pixels are stored blue, green, red, so bytes (10, 20, 30) build the
            // reference 0x0A141E, with red 30 in the low byte.
            for (int x = 0; x < w; ++x, s += 3) d[x] = cache.indexOf(uint32_t(s[2]) | (uint32_t(s[1]) << 8) | (uint32_t(s[0]) << 16));
        }
    }
    result = std::move(mapped);
    return true;
}

// Each frame's depth is set to 8 right after its image is replaced; on a failure the loop stops,
// leaving earlier frames mapped and later ones unchanged.
bool mapDocumentToPalette(CAnimDoc& doc, const std::vector<uint32_t>& colours, const PaletteMapper& mapper) {
    for (auto& frame : doc.frames) {
        COXDIB mapped;
        if (!mapper(frame->image, colours, mapped)) return false;
        frame->image = std::move(mapped);
        frame->depth = 8;
    }
    return true;
}

}  // namespace pixmara
