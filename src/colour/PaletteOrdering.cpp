/*
 * Computes a brightness or hue key for each of the first count entries and stably sorts their
 * positions by it. It then either returns that permutation, or applies it to the palette and
 * returns the inverse so that pixels can follow their colours.
 */
#include "colour/PaletteOrdering.h"

#include <algorithm>
#include <numeric>

namespace pixmara {

int brightnessKey(uint32_t c) { return (int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF)) / 3; }

int hueKey(uint32_t c) {
    const double r = double(c & 0xFF) / 255, g = double((c >> 8) & 0xFF) / 255, b = double((c >> 16) & 0xFF) / 255;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double delta = mx - mn;
    // Black, greys and white have no hue; -999 puts them before every coloured entry in the
    // ascending GroupByHue sort.
    if (mx == 0 || delta == 0) return -999;
    double h;
    if (r == mx) h = (g - b) / delta;
    else if (g == mx) h = 2 + (b - r) / delta;
    else h = 4 + (r - g) / delta;
    double d = 60 * h;
    if (d < 0) d += 360;
    // Pure red gets 0 + 11 = 11, while a hue of 355 gets 366 - 360 = 6 and so sorts before it.
    d += 11;
    if (d > 359) d -= 360;
    return int(d);
}

std::array<uint8_t, 256> paletteSortOrder(const std::array<uint32_t, 256>& colours, int count, PaletteOrder order) {
    count = std::clamp(count, 0, 256);
    std::array<int, 256> keys{};
    for (int i = 0; i < count; ++i)
        keys[size_t(i)] = order == PaletteOrder::GroupByHue ? hueKey(colours[size_t(i)]) : brightnessKey(colours[size_t(i)]);
    std::array<uint8_t, 256> from{};
    std::iota(from.begin(), from.end(), 0);
    const bool descending = order == PaletteOrder::LightToDark;
    // Only positions below count are sorted; the rest keep their own index from iota.
    std::stable_sort(from.begin(), from.begin() + count, [&](uint8_t a, uint8_t b) {
        return descending ? keys[a] > keys[b] : keys[a] < keys[b];
    });
    return from;
}

std::array<uint8_t, 256> sortPalette(std::array<uint32_t, 256>& colours, int count, PaletteOrder order) {
    const std::array<uint8_t, 256> from = paletteSortOrder(colours, count, order);
    const std::array<uint32_t, 256> old = colours;
    std::array<uint8_t, 256> newIndex{};
    // from[pos] is the old index now at pos, so newIndex is its inverse: from = {2, 0, 1} gives
    // newIndex = {1, 2, 0}.
    for (int pos = 0; pos < 256; ++pos) {
        colours[size_t(pos)] = old[from[size_t(pos)]];
        newIndex[from[size_t(pos)]] = uint8_t(pos);
    }
    return newIndex;
}

}  // namespace pixmara
