#pragma once
// The browser's grid: columns and rows (1 to 25 each) over a thumbnail
// area, which entry each cell shows, where a click lands, and how far the
// row scroll bar goes.

#include <optional>
#include <string>

namespace pixmara {

inline constexpr int kBrowserMinCells = 1;
inline constexpr int kBrowserMaxCells = 25;

// A column or row count brought into 1..25.
int clampBrowserCells(int count);
// The text typed into "Colms" or "Rows" read as a count in 1..25.
int browserCellsFromText(const std::string& text);

struct CellRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class BrowserGrid {
public:
    // The thumbnail area: its left, top, width and height (by default the
    // window template's 12, 48, 463 x 343).
    BrowserGrid(int left = 12, int top = 48, int width = 463, int height = 343)
        : left_(left), top_(top), width_(width), height_(height) {}

    void setArea(int left, int top, int width, int height);
    void setColumns(int columns) { columns_ = clampBrowserCells(columns); }
    void setRows(int rows) { rows_ = clampBrowserCells(rows); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellWidth() const { return width_ / columns_; }
    int cellHeight() const { return height_ / rows_; }
    int cellsShown() const { return columns_ * rows_; }

    // Rows of `entries` entries; the scroll bar runs from 0 to the last
    // position that still fills the grid (at least 0).
    int rowCount(int entries) const;
    int maxScroll(int entries) const;
    // The first entry shown at a scroll position (a multiple of the columns).
    int firstShown(int scroll) const { return scroll * columns_; }
    // The scroll position that shows the row holding `entry`, within range.
    int scrollFor(int entry, int entries) const;

    // The cell of the n-th shown entry (0 .. cellsShown() - 1).
    CellRect cell(int n) const;
    // The entry a point lands on, first shown + column + columns x row;
    // nothing outside the cells or past the last entry.
    std::optional<int> hit(int x, int y, int first, int entries) const;

private:
    int left_, top_, width_, height_;
    int columns_ = 5, rows_ = 3;
};

}  // namespace pixmara
