#include "process/FilterSimplify.h"

#include <algorithm>
#include <vector>

#include "process/FilterRows.h"

namespace pixmara {

namespace {

inline uint8_t median3(uint8_t a, uint8_t b, uint8_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// One median pass. Each column of three is sorted once and shared by the
// three windows that hold it; the median of the nine values is then the
// median of (largest low, median of the middles, smallest high).
void medianPass(COXDIB& image) {
    FilterRows rows(image, BorderRule::Repeat);
    const int bytes = image.Width() * 3;
    const size_t padded = size_t(bytes) + 6;
    std::vector<uint8_t> low(padded), middle(padded), high(padded);
    for (int y = 0; y < image.Height(); ++y) {
        rows.advance(y);
        const uint8_t *a = rows.above(), *c = rows.centre(), *b = rows.below();
        uint8_t *lo = low.data(), *mid = middle.data(), *hi = high.data();
        for (size_t i = 0; i < padded; ++i) {
            const uint8_t minAC = std::min(a[i], c[i]), maxAC = std::max(a[i], c[i]);
            lo[i] = std::min(minAC, b[i]);
            hi[i] = std::max(maxAC, b[i]);
            mid[i] = std::max(minAC, std::min(maxAC, b[i]));
        }
        uint8_t* out = image.Row(y);
        for (int i = 0; i < bytes; ++i) {
            const uint8_t maxLow = std::max(std::max(lo[i], lo[i + 3]), lo[i + 6]);
            const uint8_t minHigh = std::min(std::min(hi[i], hi[i + 3]), hi[i + 6]);
            const uint8_t midMid = median3(mid[i], mid[i + 3], mid[i + 6]);
            out[i] = median3(maxLow, midMid, minHigh);
        }
    }
}

}  // namespace

void simplifyImage(COXDIB& image, int factor) {
    if (image.GetBitCount() != 24) return;
    for (int pass = 0; pass < std::clamp(factor, 1, 5); ++pass) medianPass(image);
}

}  // namespace pixmara
