/*
 * Converts between client points and indices of the column-major 16 x 16 swatch grids, and builds
 * the foreground, background and hover texts.
 */
#include "colour/PaletteGrid.h"

namespace pixmara {

// Example on the palette bar grid: point (17, 60) gives column (17-3)/7 = 2 and row (60-45)/9 = 1,
// so index 2*16+1 = 33, returned only when validCount is above 33.
int paletteGridIndexAt(const PaletteGridGeometry& grid, int x, int y, int validCount) {
    if (x < grid.left || x > grid.right || y < grid.top || y > grid.bottom) return -1;
    const int column = (x - grid.left) / grid.cellWidth, row = (y - grid.top) / grid.cellHeight;
    if (column > 15 || row > 15) return -1;
    const int index = column * 16 + row;
    return index < validCount ? index : -1;
}

int paletteGridCellX(const PaletteGridGeometry& grid, int index) { return grid.left + (index / 16) * grid.cellWidth; }
int paletteGridCellY(const PaletteGridGeometry& grid, int index) { return grid.top + (index % 16) * grid.cellHeight; }

std::string foregroundLabel(int index) { return "Fore: " + std::to_string(index); }
std::string backgroundLabel(int index) { return "Back: " + std::to_string(index); }
std::string hoverLabel(int index) { return index < 0 ? std::string() : "(" + std::to_string(index) + ")"; }

}  // namespace pixmara
