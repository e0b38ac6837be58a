#pragma once
// The three palette orderings: a stable sort of the entries by a key.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmara {

enum class PaletteOrder { DarkToLight = 1, LightToDark = 2, GroupByHue = 3 };

// (r + g + b) / 3 in integers.
int brightnessKey(uint32_t colour);
// Hue in degrees turned by 11 (so 349..359 degrees come just before pure
// red), truncated; -999 for black, white and greys.
int hueKey(uint32_t colour);

// Where each position's colour came from after sorting colours[0 .. count-1]
// by the order's key (ascending, descending for LightToDark); equal keys
// keep their order. Positions from count up keep their own index.
std::array<uint8_t, 256> paletteSortOrder(const std::array<uint32_t, 256>& colours, int count, PaletteOrder order);

// Sorts colours[0 .. count-1] in place and returns newIndex[old] for every old index.
std::array<uint8_t, 256> sortPalette(std::array<uint32_t, 256>& colours, int count, PaletteOrder order);

}  // namespace pixmara
