#pragma once
// Nearest palette colour by the sum of squared differences of red, green
// and blue; the lowest index wins ties. Candidates are searched outwards
// from the query along the channel in which the palette spreads most, so a
// search stops as soon as that channel alone is farther than the best
// match. Answers are kept in a small colour cache.

#include <cstdint>
#include <span>
#include <vector>

#include "colour/PackedPixels.h"

namespace pixmara {

class NearestColour {
public:
    // The palette must have 1 to 256 entries.
    explicit NearestColour(std::span<const RgbColour> palette);

    // The index of the nearest entry, through the cache.
    uint8_t find(uint8_t red, uint8_t green, uint8_t blue) {
        const uint32_t colour = uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
        const uint32_t slot = (colour * 2654435761u) >> (32 - kCacheBits);
        if (cacheTags_[slot] != colour) {
            cacheTags_[slot] = colour;
            cacheIndices_[slot] = search(red, green, blue);
        }
        return cacheIndices_[slot];
    }
    // The same without the cache.
    uint8_t search(int red, int green, int blue) const;

private:
    static constexpr int kCacheBits = 17;
    struct Candidate {
        int key;  // the value of the sorting channel
        int red, green, blue;
        int index;
    };
    int axis_ = 0;  // 0 red, 1 green, 2 blue
    std::vector<Candidate> sorted_;
    std::vector<uint32_t> cacheTags_;  // colour held by the slot; ~0 for none
    std::vector<uint8_t> cacheIndices_;
};

// The plain definition, entry by entry in index order, stopping at an
// exact match: the reference the faster search must agree with.
uint8_t nearestColourByScan(std::span<const RgbColour> palette, int red, int green, int blue);

}  // namespace pixmara
