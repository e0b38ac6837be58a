#pragma once
// The grab mask of a shaped brush grab: one byte per image pixel plus a
// one-pixel border all round, so the bounding box may keep a pixel of margin
// outside the image. The outline drawn by the user is marked, then
// everything outside it inside the bounding box is filled; what stays
// unfilled (the outline and what it encloses) is the brush.

#include <cstddef>
#include <cstdint>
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
    bool empty() const { return cells_.empty(); }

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
    size_t index(int x, int y) const { return size_t(y + 1) * size_t(columns_) + size_t(x + 1); }

    std::vector<uint8_t> cells_;
    int imageWidth_ = 0, imageHeight_ = 0;
    int columns_ = 0, rows_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace pixmara
