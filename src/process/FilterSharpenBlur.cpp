/*
 * Sharpen and blur write each 24-bit row in place through filterRows. Before every row, filterRows
 * advances a FilterRows with repeated borders, so all neighbours are read from unchanged copies.
 */
#include "process/FilterSharpenBlur.h"

#include <algorithm>

#include "process/FilterRows.h"

namespace pixmara {

namespace {

// Sum of the eight neighbours of byte i + 3 of the centre row.
inline int neighbourSum(const uint8_t* a, const uint8_t* c, const uint8_t* b, int i) {
    return a[i] + a[i + 3] + a[i + 6] + c[i] + c[i + 6] + b[i] + b[i + 3] + b[i + 6];
}

void sharpenRow(const FilterRows& rows, uint8_t* out, int bytes, int level) {
    const uint8_t *a = rows.above(), *c = rows.centre(), *b = rows.below();
    for (int i = 0; i < bytes; ++i) {
        const int centre = c[i + 3];
        const int difference = 8 * centre - neighbourSum(a, c, b, i);  // -2040..2040
        // floor(level * difference / 200), kept positive for the division.
        const int change = int(unsigned(level * difference + 200 * 1020) / 200u) - 1020;
        out[i] = uint8_t(std::clamp(centre + change, 0, 255));
    }
}

void blurRow(const FilterRows& rows, uint8_t* out, int bytes, int level) {
    const uint8_t *a = rows.above(), *c = rows.centre(), *b = rows.below();
    // The weights of the mean and of the centre sum to 100.
    const uint16_t keep = uint16_t(100 - level);
    for (int i = 0; i < bytes; ++i) {
        // The shift floors the mean of the eight neighbours.
        const uint16_t mean = uint16_t(neighbourSum(a, c, b, i) >> 3);
        // The largest possible sum, 100 * 255, fits in 16 bits. Level 25, mean 80, centre 200:
        // (2000 + 15000) / 100 = 170.
        out[i] = uint8_t(uint16_t(level * mean + keep * c[i + 3]) / 100);
    }
}

template <class RowFilter>
void filterRows(COXDIB& image, RowFilter rowFilter) {
    FilterRows rows(image, BorderRule::Repeat);
    const int bytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y) {
        rows.advance(y);
        rowFilter(rows, image.Row(y), bytes);
    }
}

}  // namespace

void sharpenImage(COXDIB& image, int level) {
    // Levels 1 to 99 pass through unchanged; level 0 returns before any row copy is made.
    level = level > 99 ? 100 : level < 1 ? 0 : level;
    if (level == 0 || image.GetBitCount() != 24) return;
    filterRows(image, [level](const FilterRows& rows, uint8_t* out, int bytes) { sharpenRow(rows, out, bytes, level); });
}

void blurImage(COXDIB& image, int level) {
    // Clamped to 0..100; level 0 leaves the image unchanged.
    level = std::clamp(level, 0, 100);
    if (level == 0 || image.GetBitCount() != 24) return;
    filterRows(image, [level](const FilterRows& rows, uint8_t* out, int bytes) { blurRow(rows, out, bytes, level); });
}

}  // namespace pixmara
