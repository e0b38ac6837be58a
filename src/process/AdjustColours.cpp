/*
 * Runs three 256-entry lookup tables over an image. Palette images have each palette entry
 * rewritten; 24-bit images have every pixel's bytes rewritten, reading source and writing target
 * row by row.
 */
#include "process/AdjustColours.h"

namespace pixmara {

void applyChannelTables(const COXDIB& source, COXDIB& target, const ChannelTables& t) {
    if (!isTrueColour(source)) {
        mapPaletteEntries(source, target, [&t](int& r, int& g, int& b) {
            r = t.red[size_t(r)];
            g = t.green[size_t(g)];
            b = t.blue[size_t(b)];
        });
        return;
    }
    const int w = source.Width();
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* s = source.Row(y);
        uint8_t* d = target.Row(y);
        for (int x = 0; x < w; ++x, s += 3, d += 3) {  // rows hold blue, green, red
            d[0] = t.blue[s[0]];
            d[1] = t.green[s[1]];
            d[2] = t.red[s[2]];
        }
    }
}

}  // namespace pixmara
