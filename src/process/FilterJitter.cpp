/*
 * Jitter for 24-bit images: each pixel takes the colour of a randomly offset pixel, read from an
 * unchanged copy of the image.
 */
#include "process/FilterJitter.h"

#include <cstring>

namespace pixmara {

void jitterImage(COXDIB& image, platform::Random& random) {
    if (image.GetBitCount() != 24) return;
    // Reading from the copy keeps colours that were already moved from being moved again by later
    // pixels.
    const COXDIB original(image);
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y) {
        uint8_t* out = image.Row(y);
        for (int x = 0; x < w; ++x) {
            const int sx = x + jitterMove(random.next());
            const int sy = y + jitterMove(random.next());
            // Both moves are drawn before the bounds test, so each pixel uses exactly two draws
            // whatever the outcome.
            if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
            std::memcpy(out + 3 * x, original.Row(sy) + 3 * sx, 3);
        }
    }
}

}  // namespace pixmara
