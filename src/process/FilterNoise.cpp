/*
 * Adds random noise to every channel of a 24-bit image, mapping each drawn value through a table
 * of changes built once per call.
 */
#include "process/FilterNoise.h"

#include <algorithm>
#include <vector>

namespace pixmara {

void addNoise(COXDIB& image, int level, platform::Random& random) {
    if (image.GetBitCount() != 24) return;
    // The change for every value the source can draw.
    std::vector<int> change(platform::Random::kMax + 1);
    for (int r = 0; r <= platform::Random::kMax; ++r)
        change[size_t(r)] = int((double(r) / platform::Random::kMax - 0.5) * level);
    // The drawn value is clamped so that even an out-of-range value still indexes the table.
    auto draw = [&]() { return change[size_t(std::clamp(random.next(), 0, platform::Random::kMax))]; };
    const int w = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* p = image.Row(y);
        // Rows store blue, green, red, so counting c down from 2 draws for red first; each sum is
        // clamped to 0..255.
        for (int x = 0; x < w; ++x, p += 3)
            for (int c = 2; c >= 0; --c) p[c] = uint8_t(std::clamp(p[c] + draw(), 0, 255));  // red first
    }
}

}  // namespace pixmara
