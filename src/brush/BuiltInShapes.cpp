/*
 * Holds the fixed table of built-in brush shapes and turns one shape into a mask. Lookup by button
 * id is a linear search over the table. shapeMask fills a square shape completely and builds a
 * round one from its per-row run lengths, expanded and centred row by row.
 */
#include "brush/BuiltInShapes.h"

#include <array>
#include <initializer_list>

namespace pixmara {

namespace {

constexpr std::array<BuiltInShape, 17> kShapes = {{
    {1300, "Single Pixel", 199, 1, true},
    {1027, "Diam 3", 180, 3, false},
    {1031, "Diam 5", 181, 5, false},
    {1032, "Diam 7", 183, 7, false},
    {1033, "Diam 11", 184, 11, false},
    {1034, "Diam 15", 185, 15, false},
    {1035, "Diam 21", 186, 21, false},
    {1036, "Diam 25", 187, 25, false},
    {1037, "Diam 31", 188, 31, false},
    {1028, "2 x 2", 198, 2, true},
    {1039, "3 x 3", 190, 3, true},
    {1040, "5 x 5", 191, 5, true},
    {1041, "7 x 7", 192, 7, true},
    {1042, "9 x 9", 193, 9, true},
    {1043, "11 x 11", 194, 11, true},
    {1044, "13 x 13", 195, 13, true},
    {1045, "17 x 17", 196, 17, true},
}};

// One run length, repeated `times` rows.
struct RowRun {
    int pixels;
    // Defaults to one row, so {21, 7} stands for seven rows of 21 pixels.
    int times = 1;
};

// Row runs of the round shapes, top row first.
std::vector<int> roundRows(int buttonId) {
    auto expand = [](std::initializer_list<RowRun> runs) {
        std::vector<int> rows;
        for (const RowRun& r : runs)
            for (int i = 0; i < r.times; ++i) rows.push_back(r.pixels);
        return rows;
    };
    // Each list expands to as many rows as the shape's size. Every run is odd like the diameters,
    // so centring leaves equal margins; Diam 21, for example, gives 7 + 7 + 7 rows.
    switch (buttonId) {
    case 1027: return expand({{1}, {3}, {1}});
    case 1031: return expand({{3}, {5}, {5}, {5}, {3}});
    case 1032: return expand({{3}, {5}, {7}, {7}, {7}, {5}, {3}});
    case 1033: return expand({{5}, {7}, {9}, {11}, {11}, {11}, {11}, {11}, {9}, {7}, {5}});
    case 1034:
        return expand({{5}, {9}, {11}, {13}, {13}, {15}, {15}, {15}, {15}, {15}, {13}, {13}, {11}, {9}, {5}});
    case 1035:
        return expand({{7}, {11}, {13}, {15}, {17}, {19}, {19}, {21, 7}, {19}, {19}, {17}, {15}, {13}, {11}, {7}});
    case 1036:
        return expand({{7}, {11}, {15}, {17}, {19}, {21}, {21}, {23}, {23}, {25, 7}, {23}, {23}, {21}, {21},
                       {19}, {17}, {15}, {11}, {7}});
    case 1037:
        return expand({{7}, {13}, {17}, {19}, {21}, {23}, {25}, {27}, {27}, {29}, {29}, {29}, {31, 7},
                       {29}, {29}, {29}, {27}, {27}, {25}, {23}, {21}, {19}, {17}, {13}, {7}});
    // Square shapes never get here, because shapeMask returns their mask first. An id without rows
    // leaves the mask all zero.
    default: return {};
    }
}

}  // namespace

std::span<const BuiltInShape> builtInShapes() { return kShapes; }

// Returns a pointer into the static table, valid for the whole run of the program.
const BuiltInShape* findBuiltInShape(int buttonId) {
    for (const BuiltInShape& s : kShapes)
        if (s.buttonId == buttonId) return &s;
    return nullptr;
}

std::vector<uint8_t> shapeMask(const BuiltInShape& shape) {
    const int n = shape.size;
    std::vector<uint8_t> mask(size_t(n) * size_t(n), shape.full ? 1 : 0);
    if (shape.full) return mask;
    const std::vector<int> rows = roundRows(shape.buttonId);
    for (int y = 0; y < n && y < int(rows.size()); ++y) {
        // For Diam 5, row 0 has run 3, so start is (5 - 3) / 2 = 1 and x 1 to 3 are marked.
        const int start = (n - rows[size_t(y)]) / 2;
        for (int x = start; x < start + rows[size_t(y)]; ++x) mask[size_t(y) * size_t(n) + size_t(x)] = 1;
    }
    return mask;
}

}  // namespace pixmara
