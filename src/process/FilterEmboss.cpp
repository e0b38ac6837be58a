/*
 * Embossing of 24-bit images in place, reading the above and below row copies that FilterRows
 * takes before row y is overwritten.
 */
#include "process/FilterEmboss.h"

#include <algorithm>

#include "process/FilterRows.h"

namespace pixmara {

void embossImage(COXDIB& image) {
    if (image.GetBitCount() != 24) return;
    FilterRows rows(image, BorderRule::BottomLeft);
    const int bytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y) {
        rows.advance(y);
        const uint8_t *a = rows.above(), *b = rows.below();
        uint8_t* out = image.Row(y);
        for (int i = 0; i < bytes; ++i)
            out[i] = uint8_t(std::clamp<int16_t>(int16_t(127 + a[i] - b[i + 6]), 0, 255));
    }
}

}  // namespace pixmara
