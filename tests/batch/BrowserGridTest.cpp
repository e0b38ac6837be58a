#include <gtest/gtest.h>

#include "batch/BrowserGrid.h"

using namespace pixmara;

TEST(BrowserGrid, CountsOutsideOneToTwentyFiveAreBroughtIntoRange) {
    const struct {
        const char* text;
        int cells;
    } cases[] = {{"30", 25}, {"25", 25}, {"1", 1}, {"0", 1}, {"-4", 1}, {"", 1}, {"abc", 1}, {" 7", 7}, {"99999999999", 25}};
    for (const auto& c : cases) EXPECT_EQ(browserCellsFromText(c.text), c.cells) << c.text;
    BrowserGrid grid;
    grid.setColumns(30);
    EXPECT_EQ(grid.columns(), 25);
    EXPECT_EQ(grid.cellWidth(), 463 / 25);
    grid.setRows(0);
    EXPECT_EQ(grid.rows(), 1);
}

TEST(BrowserGrid, CellsDivideTheAreaOfTheWindowTemplate) {
    BrowserGrid grid;  // 12, 48, 463 x 343
    grid.setColumns(5);
    grid.setRows(3);
    EXPECT_EQ(grid.cellWidth(), 92);
    EXPECT_EQ(grid.cellHeight(), 114);
    const CellRect c = grid.cell(7);  // second row, third column
    EXPECT_EQ(c.x, 12 + 2 * 92);
    EXPECT_EQ(c.y, 48 + 114);
    EXPECT_EQ(c.width, 92);
    EXPECT_EQ(c.height, 114);
}

TEST(BrowserGrid, AClickSelectsFirstPlusColumnPlusColumnsTimesRow) {
    BrowserGrid grid;
    grid.setColumns(5);
    grid.setRows(3);
    const struct {
        int x, y, first, entries;
        std::optional<int> entry;
    } cases[] = {
        {12, 48, 0, 40, 0},
        {12 + 91, 48 + 113, 0, 40, 0},     // last pixel of the first cell
        {12 + 92, 48, 0, 40, 1},           // first pixel of the second
        {12 + 2 * 92 + 5, 48 + 114 + 5, 10, 40, 17},
        {12 + 4 * 92 + 1, 48 + 2 * 114 + 1, 10, 40, 24},
        {12 + 4 * 92 + 1, 48 + 2 * 114 + 1, 30, 40, std::nullopt},  // past the last entry
        {11, 60, 0, 40, std::nullopt},     // left of the area
        {40, 47, 0, 40, std::nullopt},     // above it
        {12 + 5 * 92, 60, 0, 40, std::nullopt},  // the strip 463 - 5 x 92 leaves at the right
        {12 + 10, 48 + 3 * 114, 0, 40, std::nullopt},  // below the last row
        {20, 60, 0, 0, std::nullopt},      // an empty folder
    };
    for (const auto& c : cases) EXPECT_EQ(grid.hit(c.x, c.y, c.first, c.entries), c.entry) << c.x << "," << c.y;
}

TEST(BrowserGrid, TheScrollBarRunsByRowsUntilTheLastRowsFillTheGrid) {
    BrowserGrid grid;
    grid.setColumns(4);
    grid.setRows(2);
    const struct {
        int entries, rows, maxScroll;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {8, 2, 0}, {9, 3, 1}, {12, 3, 1}, {13, 4, 2}, {5000, 1250, 1248}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid.rowCount(c.entries), c.rows) << c.entries;
        EXPECT_EQ(grid.maxScroll(c.entries), c.maxScroll) << c.entries;
    }
    EXPECT_EQ(grid.firstShown(3), 12);
    // The row holding an entry, as far as the bar goes.
    EXPECT_EQ(grid.scrollFor(5, 40), 1);
    EXPECT_EQ(grid.scrollFor(39, 40), 8);
    EXPECT_EQ(grid.scrollFor(0, 40), 0);
}
