#include "colour/PaletteRemap.h"

#include <algorithm>
#include <numeric>

#include "colour/PaletteNearest.h"
#include "image/COXDIB.h"

namespace pixmara {

void remapPixels(COXDIB& image, const std::array<uint8_t, 256>& map) {
    if (image.IsEmpty() || image.GetBitCount() != 8) return;
    const int w = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) row[x] = map[row[x]];
    }
}

std::array<uint32_t, 256> imagePaletteColours(const COXDIB& image) {
    std::array<uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = image.GetPaletteEntry(i);
    return colours;
}

void remapImageToBrushPalette(COXDIB& image, const std::array<uint32_t, 256>& brushPalette, int count) {
    // Every image index gets a target, so stray pixels beyond the count land inside it too.
    remapPixels(image, nearestColourTable(imagePaletteColours(image), brushPalette, count));
    useBrushPalette(image, brushPalette, count);
}

void useBrushPalette(COXDIB& image, const std::array<uint32_t, 256>& brushPalette, int count) {
    for (int i = 0; i < std::min(count, 256); ++i) image.SetPaletteEntry(i, brushPalette[size_t(i)] & 0xFFFFFF);
}

int64_t remapBrushToImagePalette(std::vector<std::vector<uint8_t>>& frames, const std::array<uint32_t, 256>& brushPalette,
                                 uint32_t transparent, const std::array<uint32_t, 256>& imagePalette, int count,
                                 uint8_t background) {
    std::array<uint8_t, 256> map = nearestColourTable(brushPalette, imagePalette, count);
    int64_t beyond = 0;
    for (auto& frame : frames) {
        for (uint8_t& p : frame) {
            if (p == transparent) {
                p = background;
                continue;
            }
            if (p >= count) ++beyond;
            p = map[p];
        }
    }
    return beyond;
}

bool excludePaletteRange(COXDIB& image, int first, int last, int count) {
    if (first > last) std::swap(first, last);
    const std::array<uint32_t, 256> colours = imagePaletteColours(image);
    std::array<uint8_t, 256> map{};
    std::iota(map.begin(), map.end(), 0);
    bool any = false;
    for (int i = std::max(first, 0); i <= std::min(last, 255); ++i) {
        const int to = nearestColourIndexOutside(colours.data(), count, colours[size_t(i)], first, last);
        if (to < 0) return false;
        map[size_t(i)] = uint8_t(to);
        any = true;
    }
    if (any) remapPixels(image, map);
    return any;
}

}  // namespace pixmara
