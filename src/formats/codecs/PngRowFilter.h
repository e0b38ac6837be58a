#pragma once
// The five PNG row filters and a per-row choice among them. The choice is
// the usual quick estimate: the filter whose output bytes, read as signed
// numbers, have the smallest sum of magnitudes usually compresses best.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmara::png {

enum class FilterChoice {
    None,      // every row unfiltered
    Adaptive,  // the smallest estimate per row
};

// Filters rows one after another. Each output row is the filter type byte
// followed by the filtered bytes (rowBytes + 1 in all).
class RowFilter {
public:
    // bytesPerPixel: bytes of one whole pixel, 1 for packed samples.
    RowFilter(size_t rowBytes, int bytesPerPixel, FilterChoice choice);

    // Filters `raw` (rowBytes bytes) against the previous row given here,
    // writing rowBytes + 1 bytes to `out`.
    void filter(const uint8_t* raw, uint8_t* out);
    // Starts after the given raw row instead of the top of the picture.
    void setPrevious(const uint8_t* raw);

private:
    size_t rowBytes_;
    size_t bpp_;
    FilterChoice choice_;
    std::vector<uint8_t> prior_;                 // the previous raw row (zeros before the first)
    std::vector<uint8_t> candidates_[5];         // filtered bytes by filter type
};

}  // namespace pixmara::png
