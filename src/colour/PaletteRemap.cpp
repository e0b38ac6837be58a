/*
 * Rewrites 8-bit palette images through an index table, and builds those tables for the palette
 * commands. It maps image colours onto a brush palette, brush pixels onto an image palette, and
 * entries of an excluded range onto the nearest entries outside it. The tables come from the
 * nearest-colour search, so ties go to the lowest index.
 */
#include "colour/PaletteRemap.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "colour/PaletteNearest.h"
#include "image/COXDIB.h"

namespace pixmara {

void remapPixels(COXDIB& image, const std::array<uint8_t, 256>& map) {
    if (image.IsEmpty() || image.GetBitCount() != 8) return;
    const int w = image.Width();
    // Below 2^17 = 131072 pixels, each pixel goes through map directly, without building the
    // 65536-entry pair table.
    if (int64_t(w) * image.Height() < (int64_t(1) << 17)) {
        for (int y = 0; y < image.Height(); ++y) {
            uint8_t* p = image.Row(y);
            for (int x = 0; x < w; ++x) p[x] = map[p[x]];
        }
        return;
    }
    // Pixels go two at a time through a table of every pair (128 KiB, built
    // once per call), and eight at a time through memory: a quarter of the
    // lookups of a byte-by-byte loop on large pictures.
    std::vector<uint16_t> pairs(65536);
    for (int hi = 0; hi < 256; ++hi)
        for (int lo = 0; lo < 256; ++lo) pairs[size_t(hi << 8 | lo)] = uint16_t(map[size_t(hi)] << 8 | map[size_t(lo)]);
    const uint16_t* t = pairs.data();
    const uint8_t* m = map.data();
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* p = image.Row(y);
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            uint64_t v;
            std::memcpy(&v, p + x, 8);
            // Each table entry maps both bytes of a pair independently, so the result is the same
            // whichever way the machine orders the bytes within v.
            const uint64_t r = uint64_t(t[v & 0xFFFF]) | uint64_t(t[(v >> 16) & 0xFFFF]) << 16 |
                               uint64_t(t[(v >> 32) & 0xFFFF]) << 32 | uint64_t(t[v >> 48]) << 48;
            std::memcpy(p + x, &r, 8);
        }
        // Pixels left over when the width is not a multiple of 8, such as the last 3 of a 19-pixel
        // row, go one at a time.
        for (; x < w; ++x) p[x] = m[p[x]];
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
    // Colours are masked to 24 bits, dropping the top byte; entries from count up are left
    // untouched.
    for (int i = 0; i < std::min(count, 256); ++i) image.SetPaletteEntry(i, brushPalette[size_t(i)] & 0xFFFFFF);
}

int64_t remapBrushToImagePalette(std::vector<std::vector<uint8_t>>& frames, const std::array<uint32_t, 256>& brushPalette,
                                 uint32_t transparent, const std::array<uint32_t, 256>& imagePalette, int count,
                                 uint8_t background) {
    // The table maps every brush index, including those at or above count, to the nearest of image
    // entries 0 .. count-1.
    std::array<uint8_t, 256> map = nearestColourTable(brushPalette, imagePalette, count);
    int64_t beyond = 0;
    for (auto& frame : frames) {
        for (uint8_t& p : frame) {
            // The transparent test comes first, so the transparent pixel is neither counted as
            // beyond nor mapped; a transparent value above 255 matches no 8-bit pixel.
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
    // The loop is clamped to valid entries, but the search skips the unclamped range: with first
    // 3, last 5 and count 16, entries 3 to 5 go to the nearest of 0..2 and 6..15.
    for (int i = std::max(first, 0); i <= std::min(last, 255); ++i) {
        const int to = nearestColourIndexOutside(colours.data(), count, colours[size_t(i)], first, last);
        // Returning before remapPixels leaves the image unchanged, even though map is partly
        // filled.
        if (to < 0) return false;
        map[size_t(i)] = uint8_t(to);
        any = true;
    }
    if (any) remapPixels(image, map);
    return any;
}

}  // namespace pixmara
