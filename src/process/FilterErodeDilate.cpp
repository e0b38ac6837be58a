/*
 * Erode and dilate share one pass that picks, per channel byte, the minimum or the maximum of a 2
 * x 2 block taken from the centre and below row copies of FilterRows.
 */
#include "process/FilterErodeDilate.h"

#include <algorithm>

#include "process/FilterRows.h"

namespace pixmara {

namespace {

template <class Pick>
void blockFilter(COXDIB& image, Pick pick) {
    if (image.GetBitCount() != 24) return;
    FilterRows rows(image, BorderRule::BottomLeft);
    const int bytes = image.Width() * 3;
    for (int y = 0; y < image.Height(); ++y) {
        rows.advance(y);
        const uint8_t *c = rows.centre(), *b = rows.below();
        uint8_t* out = image.Row(y);
        // c[i] and b[i] are the left neighbours of c[i + 3] and b[i + 3]; on the last row the
        // below copy holds only the bottom-left pixel.
        for (int i = 0; i < bytes; ++i) out[i] = pick(pick(c[i], c[i + 3]), pick(b[i], b[i + 3]));
    }
}

}  // namespace

void erodeImage(COXDIB& image) {
    blockFilter(image, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

void dilateImage(COXDIB& image) {
    blockFilter(image, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

}  // namespace pixmara
