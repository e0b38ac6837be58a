/*
 * Maps between grid cells and browser entries. setArea fixes the thumbnail area, and the column
 * and row counts split it into equal cells. rowCount, maxScroll and scrollFor turn entry counts
 * into scroll-bar positions, which firstShown, cell and hit turn back into entries and rectangles.
 */
#include "batch/BrowserGrid.h"

#include <algorithm>

#include "settings/SettingsStore.h"

namespace pixmara {

int clampBrowserCells(int count) { return std::clamp(count, kBrowserMinCells, kBrowserMaxCells); }

int browserCellsFromText(const std::string& text) { return clampBrowserCells(textToInt(text)); }

void BrowserGrid::setArea(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // The area is at least one pixel each way, but cells can still be 0 wide when there are more
    // columns than pixels, and hit refuses those.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Rounds up: 11 entries over 5 columns give (11 - 1) / 5 + 1 = 3 rows, and no entries give no
// rows.
int BrowserGrid::rowCount(int entries) const { return entries <= 0 ? 0 : (entries - 1) / columns_ + 1; }

int BrowserGrid::maxScroll(int entries) const { return std::max(0, rowCount(entries) - rows_); }

int BrowserGrid::scrollFor(int entry, int entries) const {
    if (entry < 0) return 0;
    // The entry's row, e.g. entry 12 over 5 columns is row 2, capped so the grid never scrolls
    // past its last full view.
    return std::clamp(entry / columns_, 0, maxScroll(entries));
}

CellRect BrowserGrid::cell(int n) const {
    const int w = cellWidth(), h = cellHeight();
    return CellRect{left_ + (n % columns_) * w, top_ + (n / columns_) * h, w, h};
}

std::optional<int> BrowserGrid::hit(int x, int y, int first, int entries) const {
    const int w = cellWidth(), h = cellHeight();
    if (x < left_ || y < top_ || w <= 0 || h <= 0) return std::nullopt;
    const int column = (x - left_) / w, row = (y - top_) / h;
    // The strip the division leaves at the right and bottom edges belongs to no cell.
    if (column >= columns_ || row >= rows_) return std::nullopt;
    const int entry = first + column + columns_ * row;
    if (entry < 0 || entry >= entries) return std::nullopt;
    return entry;
}

}  // namespace pixmara
