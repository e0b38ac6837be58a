/*
 * Finds the nearest colour by linear search over candidates, optionally skipping an index range.
 * It builds a 256-entry table of such answers for palette-to-palette mapping, and memoises answers
 * per 24-bit colour for pixel-by-pixel use.
 */
#include "colour/PaletteNearest.h"

namespace pixmara {

int nearestColourIndex(const uint32_t* candidates, int count, uint32_t colour) {
    // A count of 0 finds nothing and gives -1, which is turned into 0.
    const int found = nearestColourIndexOutside(candidates, count, colour, 1, 0);  // an empty range skips nothing
    return found < 0 ? 0 : found;
}

int nearestColourIndexOutside(const uint32_t* candidates, int count, uint32_t colour, int first, int last) {
    // 999 exceeds the largest possible distance, 3 * 255 = 765, so the first candidate outside the
    // range is always taken.
    int best = 999, found = -1;
    for (int i = 0; i < count; ++i) {
        if (i >= first && i <= last) continue;
        const int d = colourDistance(colour, candidates[i]);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

std::array<uint8_t, 256> nearestColourTable(const std::array<uint32_t, 256>& from,
                                            const std::array<uint32_t, 256>& to, int toCount) {
    std::array<uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(nearestColourIndex(to.data(), toCount, from[size_t(i)]));
    return map;
}

// The candidates are copied, so the cache does not depend on the caller's array; it holds 16 MiB
// of answers plus a 2 MiB bitset of which colours are answered.
NearestColourCache::NearestColourCache(const uint32_t* candidates, int count)
    : candidates_(candidates, candidates + count), answers_(size_t(1) << 24), known_((size_t(1) << 24) / 64) {}

uint8_t NearestColourCache::indexOf(uint32_t colour) {
    colour &= 0xFFFFFF;
    // Colour 0x123456 sits in word 0x123456 >> 6 = 0x48D1 at bit 0x16 (22).
    uint64_t& word = known_[colour >> 6];
    const uint64_t bit = uint64_t(1) << (colour & 63);
    if (!(word & bit)) {
        answers_[colour] = uint8_t(nearestColourIndex(candidates_.data(), int(candidates_.size()), colour));
        word |= bit;
    }
    return answers_[colour];
}

}  // namespace pixmara
