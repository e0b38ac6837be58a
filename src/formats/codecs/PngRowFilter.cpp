/*
 * Each row is filtered with all five PNG filters into candidate buffers and the one with the
 * smallest signed-magnitude estimate is written, or, for None, the row is copied with type 0. The
 * previous raw row lives in prior_, so rows must be passed to filter in order, with setPrevious
 * seeding it for a strip that starts mid-picture.
 */
#include "formats/codecs/PngRowFilter.h"

#include <cstdlib>
#include <cstring>

namespace pixmara::png {

namespace {

// Written without branches so that the compiler can vectorise the loops.
inline uint8_t paeth(int a, int b, int c) {
    // These are the distances of a + b - c from a, b and c. For a=10, b=20, c=15 they are 5, 5 and
    // 0, so c is chosen.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return uint8_t(pa <= pb && pa <= pc ? a : bc);
}

// Sum of the bytes read as signed values, by magnitude.
uint32_t estimate(const uint8_t* bytes, size_t n) {
    uint32_t sum = 0;
    // A byte of 0xFF counts 1 and 0x80 counts 128, so small deltas either side of zero score low.
    for (size_t i = 0; i < n; ++i) sum += uint32_t(std::abs(int(int8_t(bytes[i]))));
    return sum;
}

}  // namespace

RowFilter::RowFilter(size_t rowBytes, int bytesPerPixel, FilterChoice choice)
    : rowBytes_(rowBytes), bpp_(size_t(bytesPerPixel < 1 ? 1 : bytesPerPixel)), choice_(choice),
      prior_(rowBytes, 0) {
    // Only Adaptive fills candidates; slot 0 stays empty because type 0 uses raw itself.
    if (choice_ == FilterChoice::Adaptive)
        for (auto& c : candidates_) c.resize(rowBytes);
}

void RowFilter::setPrevious(const uint8_t* raw) { std::memcpy(prior_.data(), raw, rowBytes_); }

void RowFilter::filter(const uint8_t* raw, uint8_t* out) {
    // Clamping bpp to the row length keeps the first-pixel loop inside rows shorter than one
    // pixel.
    const size_t n = rowBytes_, bpp = bpp_ < n ? bpp_ : n;
    if (choice_ == FilterChoice::None) {
        out[0] = 0;
        std::memcpy(out + 1, raw, n);
        return;
    }
    const uint8_t* up = prior_.data();
    uint8_t* sub = candidates_[1].data();
    uint8_t* upF = candidates_[2].data();
    uint8_t* avg = candidates_[3].data();
    uint8_t* pae = candidates_[4].data();
    // The first pixel has no left neighbour: Sub keeps it, Average halves
    // the one above, Paeth predicts the one above.
    for (size_t i = 0; i < bpp; ++i) {
        sub[i] = raw[i];
        avg[i] = uint8_t(raw[i] - (up[i] >> 1));
        pae[i] = uint8_t(raw[i] - up[i]);
    }
    for (size_t i = 0; i < n; ++i) upF[i] = uint8_t(raw[i] - up[i]);
    for (size_t i = bpp; i < n; ++i) sub[i] = uint8_t(raw[i] - raw[i - bpp]);
    for (size_t i = bpp; i < n; ++i) avg[i] = uint8_t(raw[i] - ((raw[i - bpp] + up[i]) >> 1));
    for (size_t i = bpp; i < n; ++i) pae[i] = uint8_t(raw[i] - paeth(raw[i - bpp], up[i], up[i - bpp]));
    int best = 0;
    // The comparison is strict, so on a tie the lower filter type wins.
    uint32_t bestSum = estimate(raw, n);
    for (int f = 1; f < 5; ++f) {
        const uint32_t sum = estimate(candidates_[f].data(), n);
        if (sum < bestSum) bestSum = sum, best = f;
    }
    out[0] = uint8_t(best);
    std::memcpy(out + 1, best == 0 ? raw : candidates_[best].data(), n);
    // The raw row is kept, not the filtered one, because every filter predicts from raw
    // neighbours.
    std::memcpy(prior_.data(), raw, n);
}

}  // namespace pixmara::png
