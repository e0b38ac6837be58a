#pragma once
// The grab mask of a shaped brush grab, over an image with a one-pixel
// border all round, so the bounding box may keep a pixel of margin outside
// the image. The outline drawn by the user is marked, then everything
// outside it inside the bounding box is filled; what stays unfilled (the
// outline and what it encloses) is the brush. Only the outline's points are
// kept while it is drawn, and cells only over the bounding box when it is
// filled, so a grab on a big picture costs what its shape covers.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pixmara {

class GrabMask {
public:
    static constexpr uint8_t kUntouched = 0;
    static constexpr uint8_t kOutside = 1;
    static constexpr uint8_t kOutline = 2;

    // A cleared mask for an image of width x height (row stride rounded up
    // to 4 bytes as in the image buffer), with the bounding box at `start`.
    void reset(int imageWidth, int imageHeight, int startX, int startY);
    bool empty() const { return imageWidth_ == 0; }

    // Marks an outline pixel and widens the bounding box to keep one pixel
    // of margin around it. Points outside the image are clamped into it.
    void mark(int x, int y);
    // The cell at image point (x, y); -1 <= x <= stride, -1 <= y <= height.
    uint8_t at(int x, int y) const;
    // Fills the outside of the outline with kOutside: 4-connected, from the
    // top-left corner of the bounding box, confined to the box, stopping at
    // any marked cell. Then shrinks the box by its margin.
    void fillOutside();

    // The bounding box (inclusive corners). After fillOutside it is the
    // brush's rectangle.
    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }

    // Whether an image pixel is outside the shape (after fillOutside).
    bool outside(int x, int y) const { return at(x, y) == kOutside; }

private:
    void widen(int x, int y);
    // Cells cover the bounding box as it was when filled: boxLeft_..,
    // boxTop_.., boxColumns_ wide.
    bool inBox(int x, int y) const {
        return x >= boxLeft_ && y >= boxTop_ && x < boxLeft_ + boxColumns_ && y < boxTop_ + boxRows_;
    }
    size_t index(int x, int y) const { return size_t(y - boxTop_) * size_t(boxColumns_) + size_t(x - boxLeft_); }

    std::vector<std::pair<int, int>> outline_;
    std::vector<uint8_t> cells_;
    int boxLeft_ = 0, boxTop_ = 0, boxColumns_ = 0, boxRows_ = 0;
    int imageWidth_ = 0, imageHeight_ = 0;
    int columns_ = 0, rows_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace pixmara
