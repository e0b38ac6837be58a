#pragma once
// The 16 x 16 swatch grids of the palette bar and the palette editor:
// column-major (index = column * 16 + row), with the cell sizes and hit
// areas of each window, and the hover texts.

#include <string>

namespace pixmara {

struct PaletteGridGeometry {
    int left, top;            // first cell's top-left corner in the client area
    int cellWidth, cellHeight;
    int right, bottom;        // last pixel of the hit area (inclusive)
};

inline constexpr PaletteGridGeometry kPaletteBarGrid{3, 45, 7, 9, 114, 188};
inline constexpr PaletteGridGeometry kPaletteEditorGrid{11, 118, 22, 13, 362, 325};

// The index under a client point, or -1 outside the hit area or on an
// entry the image does not have (validCount 2, 16 or 256).
int paletteGridIndexAt(const PaletteGridGeometry& grid, int x, int y, int validCount);

// The top-left corner of an index's cell.
int paletteGridCellX(const PaletteGridGeometry& grid, int index);
int paletteGridCellY(const PaletteGridGeometry& grid, int index);

// "Fore: %u", "Back: %u", "(%u)".
std::string foregroundLabel(int index);
std::string backgroundLabel(int index);
std::string hoverLabel(int index);  // "" for -1

}  // namespace pixmara
