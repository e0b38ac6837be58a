#include "formats/codecs/PngRowFilter.h"

#include <cstdlib>
#include <cstring>

namespace pixmara::png {

namespace {

inline uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Sum of the bytes read as signed values, by magnitude.
uint64_t estimate(const uint8_t* bytes, size_t n) {
    uint64_t sum = 0;
    for (size_t i = 0; i < n; ++i) sum += uint64_t(std::abs(int(int8_t(bytes[i]))));
    return sum;
}

}  // namespace

RowFilter::RowFilter(size_t rowBytes, int bytesPerPixel, FilterChoice choice)
    : rowBytes_(rowBytes), bpp_(size_t(bytesPerPixel < 1 ? 1 : bytesPerPixel)), choice_(choice),
      prior_(rowBytes, 0) {
    if (choice_ == FilterChoice::Adaptive)
        for (auto& c : candidates_) c.resize(rowBytes);
}

void RowFilter::filter(const uint8_t* raw, uint8_t* out) {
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
    for (size_t i = 0; i < bpp; ++i) {
        sub[i] = raw[i];
        upF[i] = uint8_t(raw[i] - up[i]);
        avg[i] = uint8_t(raw[i] - (up[i] >> 1));
        pae[i] = uint8_t(raw[i] - up[i]);  // Paeth with no left pixel predicts the one above
    }
    for (size_t i = bpp; i < n; ++i) {
        const int a = raw[i - bpp], b = up[i], c = up[i - bpp];
        sub[i] = uint8_t(raw[i] - a);
        upF[i] = uint8_t(raw[i] - b);
        avg[i] = uint8_t(raw[i] - ((a + b) >> 1));
        pae[i] = uint8_t(raw[i] - paeth(a, b, c));
    }
    int best = 0;
    uint64_t bestSum = estimate(raw, n);
    for (int f = 1; f < 5; ++f) {
        const uint64_t sum = estimate(candidates_[f].data(), n);
        if (sum < bestSum) bestSum = sum, best = f;
    }
    out[0] = uint8_t(best);
    std::memcpy(out + 1, best == 0 ? raw : candidates_[best].data(), n);
    std::memcpy(prior_.data(), raw, n);
}

}  // namespace pixmara::png
