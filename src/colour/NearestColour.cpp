/*
 * Finds the nearest palette entry with candidate lists built lazily per colour cube. find asks for
 * a small cube's list; buildSmallCube builds its big cube first when needed; keepCandidates
 * filters a list and appends the survivors to one shared array, returning offset and count packed
 * together.
 */
#include "colour/NearestColour.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace pixmara {

NearestColour::NearestColour(std::span<const RgbColour> palette)
    : bigCubes_(size_t(1) << 15, kNotBuilt), smallCubes_(size_t(1) << 18, kNotBuilt) {
    size_ = int(std::min<size_t>(palette.size(), 256));
    for (int i = 0; i < size_; ++i) {
        red_[i] = palette[size_t(i)].red;
        green_[i] = palette[size_t(i)].green;
        blue_[i] = palette[size_t(i)].blue;
        allEntries_[i] = uint8_t(i);
    }
}

uint32_t NearestColour::keepCandidates(const uint8_t* from, int count, const int low[3], int side) {
    int nearest[256];
    int bound = INT_MAX;  // the smallest farthest distance: some entry is at least this near
    for (int k = 0; k < count; ++k) {
        const int i = from[k];
        const int v[3] = {red_[i], green_[i], blue_[i]};
        int nearSum = 0, farSum = 0;
        for (int c = 0; c < 3; ++c) {
            // nearSum is the squared distance to the cube's closest point (0 inside), farSum to
            // its farthest corner; with side 8 and low 0, entry (10, 3, 20) gives nearSum 9 + 0 +
            // 169 = 178 and farSum 100 + 16 + 400 = 516.
            const int lo = low[c], hi = low[c] + side - 1;
            const int out = v[c] < lo ? lo - v[c] : v[c] > hi ? v[c] - hi : 0;
            const int far = std::max(std::abs(v[c] - lo), std::abs(v[c] - hi));
            nearSum += out * out;
            farSum += far * far;
        }
        nearest[k] = nearSum;
        bound = std::min(bound, farSum);
    }
    // `from` may point into candidates_, which grows below: copy first.
    uint8_t kept[256];
    int keptCount = 0;
    for (int k = 0; k < count; ++k)
        if (nearest[k] <= bound) kept[keptCount++] = from[k];
    const uint32_t offset = uint32_t(candidates_.size());
    candidates_.insert(candidates_.end(), kept, kept + keptCount);
    // A count can reach 256, hence nine bits for it.
    return (offset << 9) | uint32_t(keptCount);
}

uint32_t NearestColour::buildBigCube(int cube) {
    // Five bits per channel times 8: cube (3 << 10) | (1 << 5) | 31 has low corner (24, 8, 248).
    const int low[3] = {(cube >> 10) << 3, ((cube >> 5) & 31) << 3, (cube & 31) << 3};
    const uint32_t list = keepCandidates(allEntries_, size_, low, 8);
    bigCubes_[size_t(cube)] = list;
    return list;
}

uint32_t NearestColour::buildSmallCube(int cube) {
    const int low[3] = {(cube >> 12) << 2, ((cube >> 6) & 63) << 2, (cube & 63) << 2};
    // The big cube holding this one: low corner (28, 8, 252) lands in big cube (3, 1, 31).
    const int big = ((low[0] >> 3) << 10) | ((low[1] >> 3) << 5) | (low[2] >> 3);
    uint32_t parent = bigCubes_[size_t(big)];
    if (parent == kNotBuilt) parent = buildBigCube(big);
    const uint32_t list = keepCandidates(candidates_.data() + (parent >> 9), int(parent & 511), low, 4);
    smallCubes_[size_t(cube)] = list;
    return list;
}

uint8_t nearestColourByScan(std::span<const RgbColour> palette, int red, int green, int blue) {
    int best = INT_MAX, bestIndex = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].red - red, dg = palette[i].green - green, db = palette[i].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the lowest index on ties; an empty palette gives 0.
        if (d < best) {
            best = d;
            bestIndex = int(i);
            if (d == 0) break;
        }
    }
    return uint8_t(bestIndex);
}

}  // namespace pixmara
