/*
 * Refines a palette by k-means. refinePalette buckets the pixels once into 64 x 64 x 64 cells with
 * exact colour sums; each pass then gives every cell to the entry nearest its mean and moves
 * entries to the mean of what they got. refineForDither instead maps the whole picture with the
 * dither method on each pass, measures the squared error, keeps the best palette and mapping seen,
 * and moves each used entry half way toward the mean of the colours chosen for it. Both leave
 * entries that received nothing where they were.
 */
#include "colour/PaletteRefine.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "colour/NearestColour.h"

namespace pixmara {

namespace {

using ColourSum = ChosenColourSums::Sum;

void addTo(ColourSum& to, const ColourSum& from) {
    to.red += from.red, to.green += from.green, to.blue += from.blue, to.count += from.count;
}

// Rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3. count must be nonzero;
// callers pass only cells or entries that have pixels.
RgbColour meanOf(const ColourSum& s) {
    const uint64_t half = s.count / 2;
    return {uint8_t((s.red + half) / s.count), uint8_t((s.green + half) / s.count), uint8_t((s.blue + half) / s.count)};
}

constexpr int kCellBits = 6;

// The cells in use, each with the exact sums of its pixels.
std::vector<ColourSum> countCells(const uint8_t* rgb, size_t pixelCount) {
    // Six bits per channel gives 2^18 = 262144 cells, with each pixel's channels shifted right by
    // 2.
    constexpr size_t kCells = size_t(1) << (3 * kCellBits);
    // 32-bit sums per cell hold 2^24 pixels of value 255; longer pictures
    // are counted in slices.
    struct Small {
        uint32_t red, green, blue, count;
    };
    auto small = std::make_unique<Small[]>(kCells);
    auto wide = std::make_unique<ColourSum[]>(kCells);
    // 2^24 pixels of 255 sum to under 2^32, so each slice's 32-bit sums cannot wrap before they
    // are added into the 64-bit totals.
    constexpr size_t kSlice = size_t(1) << 24;
    for (size_t start = 0; start < pixelCount; start += kSlice) {
        std::fill_n(small.get(), kCells, Small{0, 0, 0, 0});
        const size_t end = std::min(pixelCount, start + kSlice);
        const uint8_t* p = rgb + start * 3;
        for (size_t i = start; i < end; ++i, p += 3) {
            // Red's top six bits go highest: (255, 0, 4) lands in cell 63 << 12 | 0 | 1 = 258049.
            const size_t cell = (size_t(p[0] >> 2) << 12) | (size_t(p[1] >> 2) << 6) | size_t(p[2] >> 2);
            Small& s = small[cell];
            s.red += p[0], s.green += p[1], s.blue += p[2], ++s.count;
        }
        for (size_t c = 0; c < kCells; ++c)
            if (small[c].count) addTo(wide[c], {small[c].red, small[c].green, small[c].blue, small[c].count});
    }
    std::vector<ColourSum> used;
    for (size_t c = 0; c < kCells; ++c)
        if (wide[c].count) used.push_back(wide[c]);
    return used;
}

uint64_t squaredError(const uint8_t* rgb, size_t pixelCount, const uint8_t* indices,
                      const std::vector<RgbColour>& palette) {
    uint64_t sum = 0;
    for (size_t i = 0; i < pixelCount; ++i, rgb += 3) {
        const RgbColour& c = palette[indices[i]];
        const int dr = rgb[0] - c.red, dg = rgb[1] - c.green, db = rgb[2] - c.blue;
        sum += uint64_t(dr * dr + dg * dg + db * db);
    }
    return sum;
}

}  // namespace

std::vector<RgbColour> refinePalette(const uint8_t* rgb, size_t pixelCount, std::vector<RgbColour> palette,
                                     int passes) {
    if (palette.empty() || palette.size() > 256 || pixelCount == 0) return palette;
    const std::vector<ColourSum> cells = countCells(rgb, pixelCount);
    // Each cell is assigned as a whole by its mean, so a pass costs one nearest search per used
    // cell, while the sums added are the cells' exact pixel sums.
    std::vector<RgbColour> means(cells.size());
    for (size_t c = 0; c < cells.size(); ++c) means[c] = meanOf(cells[c]);
    for (int pass = 0; pass < passes; ++pass) {
        NearestColour nearest(palette);
        std::vector<ColourSum> given(palette.size());
        for (size_t c = 0; c < cells.size(); ++c)
            addTo(given[nearest.find(means[c].red, means[c].green, means[c].blue)], cells[c]);
        bool moved = false;
        for (size_t i = 0; i < palette.size(); ++i) {
            if (!given[i].count) continue;
            const RgbColour m = meanOf(given[i]);
            moved |= !(m == palette[i]);
            palette[i] = m;
        }
        // A pass in which no entry changed would repeat itself exactly, so the loop ends early.
        if (!moved) break;
    }
    return palette;
}

MappedPalette refineForDither(const uint8_t* rgb, int width, int height, std::vector<RgbColour> palette,
                              DitherMethod method, int passes) {
    MappedPalette best;
    if (palette.empty() || palette.size() > 256 || width <= 0 || height <= 0) return best;
    const size_t pixels = size_t(width) * size_t(height);
    best.indices.resize(pixels);
    PackedBuffer indices(pixels);
    ChosenColourSums sums;
    uint64_t bestError = std::numeric_limits<uint64_t>::max();
    // The loop maps passes + 1 times: pass 0 measures the starting palette, and each later pass
    // measures the palette moved at the end of the pass before.
    for (int pass = 0;; ++pass) {
        mapToPaletteSummed(rgb, width, height, palette, method, indices.data(), sums);
        const uint64_t error = squaredError(rgb, pixels, indices.data(), palette);
        if (error < bestError) {
            bestError = error;
            best.palette = palette;
            // Swapping hands the best mapping over without copying; the buffer taken back is
            // overwritten by the next mapping.
            best.indices.swap(indices);
        }
        if (pass == passes) break;
        for (size_t i = 0; i < palette.size(); ++i) {
            if (!sums.entries[i].count) continue;
            const RgbColour m = meanOf(sums.entries[i]);
            RgbColour& e = palette[i];
            // Half-way step rounded up: mean 100 with entry 51 gives (100 + 51 + 1) / 2 = 76.
            e = {uint8_t((m.red + e.red + 1) / 2), uint8_t((m.green + e.green + 1) / 2),
                 uint8_t((m.blue + e.blue + 1) / 2)};
        }
    }
    return best;
}

}  // namespace pixmara
