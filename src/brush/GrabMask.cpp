/*
 * Builds the grab mask in two phases. First come reset and a mark for each outline point, then a
 * single fillOutside, after which at and outside answer queries. Before the fill only outline
 * points are stored, and at searches them. The fill turns them into a cell grid over the margined
 * bounding box and flood-fills the exterior. Marks made after the fill are ignored.
 */
#include "brush/GrabMask.h"

#include <algorithm>

namespace pixmara {

void GrabMask::reset(int imageWidth, int imageHeight, int startX, int startY) {
    imageWidth_ = std::max(1, imageWidth);
    imageHeight_ = std::max(1, imageHeight);
    // Width 5 gives a stride of 8 and 10 columns. columns_ and rows_ only bound the coordinates
    // that at accepts.
    const int stride = (imageWidth_ + 3) / 4 * 4;
    columns_ = stride + 2;
    rows_ = imageHeight_ + 2;
    outline_.clear();
    cells_.clear();
    boxLeft_ = boxTop_ = boxColumns_ = boxRows_ = 0;
    startX = std::clamp(startX, 0, imageWidth_ - 1);
    startY = std::clamp(startY, 0, imageHeight_ - 1);
    left_ = right_ = startX;
    top_ = bottom_ = startY;
}

uint8_t GrabMask::at(int x, int y) const {
    if (empty() || x < -1 || y < -1 || x > columns_ - 2 || y > rows_ - 2) return kOutside;
    if (!cells_.empty()) return inBox(x, y) ? cells_[index(x, y)] : kUntouched;
    const bool marked = std::find(outline_.begin(), outline_.end(), std::pair{x, y}) != outline_.end();
    return marked ? kOutline : kUntouched;
}

void GrabMask::widen(int x, int y) {
    if (x >= right_) right_ = x + 1;
    if (y >= bottom_) bottom_ = y + 1;
    // Each marked point stays strictly inside the box. From a fresh box at (5, 5), marking (5, 5)
    // makes it 4 to 6 both ways.
    if (x <= left_) left_ = x - 1;
    if (y <= top_) top_ = y - 1;
}

void GrabMask::mark(int x, int y) {
    if (empty() || !cells_.empty()) return;
    // The shape never reaches past the image, so the margin stays inside the border.
    x = std::clamp(x, 0, imageWidth_ - 1);
    y = std::clamp(y, 0, imageHeight_ - 1);
    // A free-hand stroke marks the same point many times in a row.
    if (outline_.empty() || outline_.back() != std::pair{x, y}) outline_.emplace_back(x, y);
    widen(x, y);
}

void GrabMask::fillOutside() {
    if (empty() || !cells_.empty()) return;
    boxLeft_ = left_;
    boxTop_ = top_;
    boxColumns_ = right_ - left_ + 1;
    boxRows_ = bottom_ - top_ + 1;
    cells_.assign(size_t(boxColumns_) * size_t(boxRows_), kUntouched);
    for (const auto& [x, y] : outline_)
        if (inBox(x, y)) cells_[index(x, y)] = kOutline;
    outline_.clear();
    outline_.shrink_to_fit();

    std::vector<std::pair<int, int>> pending;
    auto visit = [&](int x, int y) {
        if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
        uint8_t& c = cells_[index(x, y)];
        if (c != kUntouched) return;
        c = kOutside;
        pending.emplace_back(x, y);
    };
    // The seed is the box's top-left corner, which is margin and so never an outline cell. With no
    // marks, the 1 x 1 box is filled whole and the shrink below leaves right less than left.
    visit(left_, top_);
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    ++left_, ++top_, --right_, --bottom_;
}

}  // namespace pixmara
