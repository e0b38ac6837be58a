/*
 * Keeps three padded row copies in a ring and fills each one from the image, or from the border
 * pixel, according to the rule.
 */
#include "process/FilterRows.h"

#include <cstring>

namespace pixmara {

FilterRows::FilterRows(const COXDIB& image, BorderRule rule)
    : image_(image), rule_(rule), width_(image.Width()), height_(image.Height()) {
    // Each copy holds width + 2 pixels: one pad pixel at each end.
    for (auto& row : rows_) row.resize(size_t(width_ + 2) * 3);
    // The outside pixel is the first pixel of Row(height - 1); an image with no rows leaves it
    // zero.
    if (height_ > 0) std::memcpy(outside_, image.Row(height_ - 1), 3);
}

void FilterRows::load(std::vector<uint8_t>& row, int y) {
    uint8_t* out = row.data();
    const bool inside = y >= 0 && y < height_;
    // Under BottomLeft, a row outside the image is filled with that pixel alone, pads included.
    if (!inside && rule_ == BorderRule::BottomLeft) {
        for (int x = 0; x < width_ + 2; ++x) std::memcpy(out + 3 * x, outside_, 3);
        return;
    }
    // Under Repeat, y is clamped to the nearest row: y = -1 reads row 0 and y = height reads row
    // height - 1.
    const uint8_t* src = image_.Row(y < 0 ? 0 : y >= height_ ? height_ - 1 : y);
    std::memcpy(out + 3, src, size_t(width_) * 3);
    // Under Repeat, the pads copy the first and last pixel of the row; under BottomLeft, they take
    // the outside pixel.
    const uint8_t* left = rule_ == BorderRule::Repeat ? src : outside_;
    const uint8_t* right = rule_ == BorderRule::Repeat ? src + 3 * (width_ - 1) : outside_;
    std::memcpy(out, left, 3);
    std::memcpy(out + 3 * (width_ + 1), right, 3);
}

void FilterRows::advance(int y) {
    // When y follows the last call, the old centre slot is now above and the old below slot is now
    // the centre, so only the new below row loads; row 0 or a jump reloads all three.
    if (y == 0 || y != y_ + 1) {
        // Row y sits in slot y % 3, the row above in (y + 2) % 3, below in (y + 1) % 3.
        load(rows_[size_t((y + 2) % 3)], y - 1);
        load(rows_[size_t(y % 3)], y);
    }
    y_ = y;
    // For example, advance(1) after advance(0): centre slot 1 was below before, above slot 0 was
    // the centre, and row 2 goes into slot 2.
    load(rows_[size_t((y + 1) % 3)], y + 1);
}

}  // namespace pixmara
