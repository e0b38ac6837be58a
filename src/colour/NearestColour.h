#pragma once
// Nearest palette colour by the sum of squared differences of red, green
// and blue; the lowest index wins ties. Colour space is cut into cubes of
// 8 x 8 x 8 values, and each of those into cubes of 4 x 4 x 4. The first
// time a colour of a cube is asked for, the cube keeps the few entries that
// can be nearest to any colour in it (an entry farther from the whole cube
// than some other entry's farthest point never is), in index order; a small
// cube picks its list from its big cube's list, as nothing outside that can
// be nearer. Every later colour of the cube is matched against its short
// list only: the cache by colour of the mapping.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "colour/PackedPixels.h"

namespace pixmara {

class NearestColour {
public:
    // The palette must have 1 to 256 entries.
    explicit NearestColour(std::span<const RgbColour> palette);

    // The index of the nearest entry.
    uint8_t find(uint8_t red, uint8_t green, uint8_t blue) {
        const int cube = ((red >> 2) << 12) | ((green >> 2) << 6) | (blue >> 2);
        uint32_t list = smallCubes_[size_t(cube)];
        if (list == kNotBuilt) list = buildSmallCube(cube);
        const uint8_t* candidate = candidates_.data() + (list >> 9);
        const int count = int(list & 511);
        // Distance and index in one number: the smallest is the nearest
        // entry, and of equally near ones the lowest index.
        int best = INT32_MAX;
        for (int k = 0; k < count; ++k) {
            const int i = candidate[k];
            const int dr = red_[i] - red, dg = green_[i] - green, db = blue_[i] - blue;
            best = std::min(best, ((dr * dr + dg * dg + db * db) << 8) | i);
        }
        return uint8_t(best);
    }

private:
    static constexpr uint32_t kNotBuilt = ~0u;
    // Each builds a cube's list and returns it as offset << 9 | count.
    uint32_t buildBigCube(int cube);
    uint32_t buildSmallCube(int cube);
    // Appends the entries of `from` that can be nearest in the cube of the
    // given side whose lowest corner is low.
    uint32_t keepCandidates(const uint8_t* from, int count, const int low[3], int side);

    int red_[256] = {}, green_[256] = {}, blue_[256] = {};
    std::vector<uint32_t> bigCubes_;    // 32 x 32 x 32 cubes by their top five bits
    std::vector<uint32_t> smallCubes_;  // 64 x 64 x 64 cubes by their top six bits
    std::vector<uint8_t> candidates_;   // the lists of the cubes built so far
    uint8_t allEntries_[256] = {};
    int size_ = 0;
};

// The plain definition, entry by entry in index order, stopping at an
// exact match: the reference the faster search must agree with.
uint8_t nearestColourByScan(std::span<const RgbColour> palette, int red, int green, int blue);

}  // namespace pixmara
