/*
 * Edge detection on 24-bit images, in place: FilterRows keeps unchanged padded copies of rows y -
 * 1, y and y + 1, so byte i + 3 of each copy lies over output byte i.
 */
#include "process/FilterEdgeDetect.h"

#include <algorithm>

#include "process/FilterRows.h"

namespace pixmara {

void edgeDetectImage(COXDIB& image) {
    if (image.GetBitCount() != 24) return;
    FilterRows rows(image, BorderRule::BottomLeft);
    const int bytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y) {
        rows.advance(y);
        const uint8_t *a = rows.above(), *c = rows.centre(), *b = rows.below();
        uint8_t* out = image.Row(y);
        for (int i = 0; i < bytes; ++i) {
            const int16_t neighbours =
                int16_t(a[i] + a[i + 3] + a[i + 6] + c[i] + c[i + 6] + b[i] + b[i + 3] + b[i + 6]);
            // A flat area gives white: c = 100 with eight neighbours of 100 makes 255 - 800 + 800
            // = 255.
            const int16_t value = int16_t(255 - 8 * c[i + 3] + neighbours);
            out[i] = uint8_t(std::clamp<int16_t>(value, 0, 255));
        }
    }
}

}  // namespace pixmara
