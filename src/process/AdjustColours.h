#pragma once
// What every adjustment shares: it rewrites the colours of an image without
// changing its size or depth. A palette image has its 256 palette entries
// rewritten (the pixel indices stay); a true-colour image its pixels.
// Adjustments read `source` and write `target`, two images of the same size
// and depth (a live dialog's backup and the edited image) or one image.

#include <array>
#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

inline bool isTrueColour(const COXDIB& image) { return image.GetBitCount() == 24; }

inline uint8_t clampToByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// One lookup table per channel.
struct ChannelTables {
    std::array<uint8_t, 256> red{}, green{}, blue{};
    static ChannelTables same(const std::array<uint8_t, 256>& table) { return {table, table, table}; }
};

// Applies the tables to every colour of source, written into target.
void applyChannelTables(const COXDIB& source, COXDIB& target, const ChannelTables& tables);

// Calls f(red, green, blue) for each of the 256 palette entries of source
// and writes the entries back into target (f changes its arguments).
template <class F>
void mapPaletteEntries(const COXDIB& source, COXDIB& target, F f) {
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = source.GetPaletteEntry(i);
        int r = colourRed(c), g = colourGreen(c), b = colourBlue(c);
        f(r, g, b);
        target.SetPaletteEntry(i, makeColour(clampToByte(r), clampToByte(g), clampToByte(b)));
    }
}

}  // namespace pixmara
