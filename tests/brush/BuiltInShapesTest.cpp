/*
 * Checks the built-in brush shapes that findBuiltInShape returns for numeric ids. Round shapes
 * must match a table of brush pixels per row and be mirror-symmetric from left to right. Square
 * shapes must have every mask cell set. rowCounts reduces a shapeMask to one count per row so that
 * whole outlines can be compared as vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "brush/BuiltInShapes.h"

namespace pixmara {
namespace {

// Brush pixels per row of a mask.
std::vector<int> rowCounts(const BuiltInShape& s) {
    // The mask is row-major with s.size cells per row, so row y is the slice [y * size, (y + 1) *
    // size). Cells equal to 1 are counted; id 1027 (size 3) gives {1, 3, 1}.
    const auto mask = shapeMask(s);
    std::vector<int> rows;
    for (int y = 0; y < s.size; ++y)
        rows.push_back(int(std::count(mask.begin() + y * s.size, mask.begin() + (y + 1) * s.size, 1)));
    return rows;
}

TEST(BuiltInShapes, RoundShapesFollowTheRowTable) {
    struct Case {
        int id;
        std::vector<int> rows;
    };
    const std::vector<Case> cases = {
        {1027, {1, 3, 1}},
        {1031, {3, 5, 5, 5, 3}},
        {1032, {3, 5, 7, 7, 7, 5, 3}},
        {1033, {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5}},
        {1034, {5, 9, 11, 13, 13, 15, 15, 15, 15, 15, 13, 13, 11, 9, 5}},
        {1035, {7, 11, 13, 15, 17, 19, 19, 21, 21, 21, 21, 21, 21, 21, 19, 19, 17, 15, 13, 11, 7}},
        {1036, {7, 11, 15, 17, 19, 21, 21, 23, 23, 25, 25, 25, 25, 25, 25, 25, 23, 23, 21, 21, 19, 17, 15, 11, 7}},
        {1037, {7,  13, 17, 19, 21, 23, 25, 27, 27, 29, 29, 29, 31, 31, 31, 31,
                31, 31, 31, 29, 29, 29, 27, 27, 25, 23, 21, 19, 17, 13, 7}},
    };
    for (const Case& c : cases) {
        const BuiltInShape* s = findBuiltInShape(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        // Each table has one entry per row, so a shape's side must equal the table's length before
        // the rows are compared.
        EXPECT_EQ(s->size, int(c.rows.size())) << s->label;
        EXPECT_EQ(rowCounts(*s), c.rows) << s->label;
        // Every run is centred: the mask is mirror-symmetric left to right.
        const auto mask = shapeMask(*s);
        // Cell x is paired with cell size - 1 - x in the same row. For size 5, x = 0 pairs with x
        // = 4, and the centre x = 2 pairs with itself.
        for (int y = 0; y < s->size; ++y)
            for (int x = 0; x < s->size; ++x)
                EXPECT_EQ(mask[size_t(y * s->size + x)], mask[size_t(y * s->size + s->size - 1 - x)]) << s->label;
    }
}

TEST(BuiltInShapes, SquaresAreFull) {
    for (int id : {1300, 1028, 1039, 1040, 1041, 1042, 1043, 1044, 1045}) {
        const BuiltInShape* s = findBuiltInShape(id);
        ASSERT_NE(s, nullptr) << id;
        const auto mask = shapeMask(*s);
        // The sum reaches size * size only when every cell adds its full share; a full 17-wide
        // square gives 289.
        EXPECT_EQ(std::accumulate(mask.begin(), mask.end(), 0), s->size * s->size) << s->label;
    }
    // The two ends of the square range, 2 and 17 wide, pin the sizes as well as the fill.
    EXPECT_EQ(findBuiltInShape(1028)->size, 2);
    EXPECT_EQ(findBuiltInShape(1045)->size, 17);
    EXPECT_EQ(findBuiltInShape(1038), nullptr);  // the custom buttons are not shapes
}

}  // namespace
}  // namespace pixmara
