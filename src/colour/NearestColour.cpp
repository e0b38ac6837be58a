#include "colour/NearestColour.h"

#include <algorithm>
#include <climits>

namespace pixmara {

NearestColour::NearestColour(std::span<const RgbColour> palette)
    : cacheTags_(size_t(1) << kCacheBits, ~0u), cacheIndices_(size_t(1) << kCacheBits, 0) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (const RgbColour& c : palette) {
        const int v[3] = {c.red, c.green, c.blue};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], v[k]);
            high[k] = std::max(high[k], v[k]);
        }
    }
    for (int k = 1; k < 3; ++k)
        if (high[k] - low[k] > high[axis_] - low[axis_]) axis_ = k;
    sorted_.reserve(palette.size());
    for (size_t i = 0; i < palette.size() && i < 256; ++i) {
        const RgbColour& c = palette[i];
        const int v[3] = {c.red, c.green, c.blue};
        sorted_.push_back({v[axis_], c.red, c.green, c.blue, int(i)});
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
}

uint8_t NearestColour::search(int red, int green, int blue) const {
    const int query[3] = {red, green, blue};
    const int key = query[axis_];
    const int n = int(sorted_.size());
    int up = int(std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                  [](const Candidate& c, int k) { return c.key < k; }) -
                 sorted_.begin());
    int down = up - 1;
    int best = INT_MAX, bestIndex = 0;
    auto consider = [&](const Candidate& c) {
        const int dr = c.red - red, dg = c.green - green, db = c.blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best || (d == best && c.index < bestIndex)) {
            best = d;
            bestIndex = c.index;
        }
    };
    // Walk both ways; a side ends when its channel distance alone exceeds
    // the best match (equal distance may still bring a lower index).
    while (up < n || down >= 0) {
        if (up < n) {
            const int d = sorted_[size_t(up)].key - key;
            if (d * d > best) up = n;
            else consider(sorted_[size_t(up++)]);
        }
        if (down >= 0) {
            const int d = key - sorted_[size_t(down)].key;
            if (d * d > best) down = -1;
            else consider(sorted_[size_t(down--)]);
        }
    }
    return uint8_t(bestIndex);
}

uint8_t nearestColourByScan(std::span<const RgbColour> palette, int red, int green, int blue) {
    int best = INT_MAX, bestIndex = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].red - red, dg = palette[i].green - green, db = palette[i].blue - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            bestIndex = int(i);
            if (d == 0) break;
        }
    }
    return uint8_t(bestIndex);
}

}  // namespace pixmara
