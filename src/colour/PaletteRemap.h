#pragma once
// Pixel-level work of the palette commands on 8-bit palette images.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmara {

class COXDIB;

// Every pixel p of an 8-bit image becomes map[p].
void remapPixels(COXDIB& image, const std::array<uint8_t, 256>& map);

// The palette of an 8-bit image (entries 0..255) as colour references.
std::array<uint32_t, 256> imagePaletteColours(const COXDIB& image);

// Remap Image Palette To Brush Palette: the pixels move to the nearest of
// brush entries 0 .. count-1, which then replace image entries 0 .. count-1.
void remapImageToBrushPalette(COXDIB& image, const std::array<uint32_t, 256>& brushPalette, int count);

// Use Brush Palette: brush entries 0 .. count-1 become image entries 0 .. count-1.
void useBrushPalette(COXDIB& image, const std::array<uint32_t, 256>& brushPalette, int count);

// Remap Brush Palette To Image Palette: every brush pixel equal to the
// transparent index becomes `background`, every other pixel the nearest of
// image entries 0 .. count-1. Returns how many pixels had an index at or
// above count (they were mapped by nearest colour too).
int64_t remapBrushToImagePalette(std::vector<std::vector<uint8_t>>& frames, const std::array<uint32_t, 256>& brushPalette,
                                 uint32_t transparent, const std::array<uint32_t, 256>& imagePalette, int count,
                                 uint8_t background);

// Exclude: every pixel whose index lies in first .. last takes the nearest
// of entries 0 .. count-1 outside that range. False (nothing changed) when
// no entry is left outside the range.
bool excludePaletteRange(COXDIB& image, int first, int last, int count);

}  // namespace pixmara
