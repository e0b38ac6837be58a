#pragma once
// The rows a 3 x 3 filter reads, as copies taken before the image changes,
// so a filter can write its result into the same image row by row and
// still read only unchanged pixels.
//
// Each copy has one extra pixel at both ends: in a row, pixel x of the
// image sits at bytes 3(x + 1) to 3(x + 1) + 2, so the left neighbour of
// byte i of the image row is byte i, the pixel itself byte i + 3 and the
// right neighbour byte i + 6. Missing neighbours follow the border rule.

#include <cstdint>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara {

enum class BorderRule {
    Repeat,      // the nearest pixel inside the image (sharpen, blur, simplify)
    BottomLeft,  // the bottom-left pixel of the image (erode, dilate, edge detect, emboss)
};

class FilterRows {
public:
    FilterRows(const COXDIB& image, BorderRule rule);

    // Takes the copies for row y: call for y = 0, 1, 2... in turn, each
    // time before row y of the image is overwritten.
    void advance(int y);

    const uint8_t* above() const { return rows_[(y_ + 2) % 3].data(); }
    const uint8_t* centre() const { return rows_[size_t(y_ % 3)].data(); }
    const uint8_t* below() const { return rows_[(y_ + 1) % 3].data(); }

private:
    void load(std::vector<uint8_t>& row, int y);

    const COXDIB& image_;
    BorderRule rule_;
    int width_, height_;
    uint8_t outside_[3] = {};  // the bottom-left pixel
    std::vector<uint8_t> rows_[3];
    int y_ = -1;
};

}  // namespace pixmara
