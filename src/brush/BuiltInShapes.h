#pragma once
// The built-in brush shapes of the Brush Selector. Each round shape is given
// by the number of brush pixels in each row, top row first, every run centred
// in its row; a square shape fills its whole rectangle.

#include <cstdint>
#include <span>
#include <vector>

namespace pixmara {

struct BuiltInShape {
    int buttonId;      // Brush Selector button id
    const char* label; // button label
    int resource;      // picture number of the selector button
    int size;          // width and height
    bool full;         // square: every pixel is a brush pixel
};

// Button ids of the selector that are not built-in shapes.
constexpr int kShapeSinglePixel = 1300;
constexpr int kShapePreviouslyGrabbed = 1029;
constexpr int kShapeCustomRound = 1038;
constexpr int kShapeCustomSquare = 1046;

std::span<const BuiltInShape> builtInShapes();

// The shape with this button id, or nullptr.
const BuiltInShape* findBuiltInShape(int buttonId);

// The shape's brush pixels: size x size bytes, rows from the top, 1 for a
// brush pixel and 0 for a transparent one.
std::vector<uint8_t> shapeMask(const BuiltInShape& shape);

}  // namespace pixmara
