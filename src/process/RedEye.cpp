#include "process/RedEye.h"

#include <algorithm>
#include <cstdlib>

namespace pixmara {

namespace {

// Fractions are kept in 1024ths. A pixel is reduced fully once its measure
// is a tenth past the threshold, so the edge of a pupil fades out instead of
// leaving a hard ring.
constexpr int kOne = 1024;
constexpr int kFeather = 102;

int ramp(int past) { return std::clamp(past * 256 / kFeather, 0, 256); }

}  // namespace

int redEyeWeight(int red, int green, int blue, const RedEyeSettings& settings) {
    const int mean = (green + blue) / 2;
    if (red <= mean) return 0;
    // Dominance: the share of the red that green and blue do not match.
    // Skin is about 0.3, lips 0.5 to 0.65, a flash-lit pupil 0.8 and more.
    const int dominance = (red - mean) * kOne / red;
    const int saturation = std::clamp(settings.saturationLevel, 0, 100);
    const int range = std::clamp(settings.colourRange, 0, 100);
    // A wide colour range also lets in weaker reds (more cyan in them).
    const int threshold = 410 + 614 * saturation / 100 - 3 * (range - 50);  // 0.7 at 50 % and 50 %
    // Hue: how far toward yellow (green above blue) or magenta (blue above
    // green) the colour leans, 0 for pure red, 1 at either edge of red's sixth.
    const int low = std::min(green, blue);
    const int hueLean = std::abs(green - blue) * kOne / (red - low);
    const int band = 205 + 819 * range / 100;  // 0.6 at 50 %
    return ramp(dominance - threshold) * ramp(band - hueLean) / 256;
}

bool reduceRedEye(COXDIB& image, int left, int top, int right, int bottom, const RedEyeSettings& settings) {
    if (image.IsEmpty() || image.GetBitCount() != 24) return false;
    left = std::clamp(left, 0, image.Width());
    right = std::clamp(right, 0, image.Width());
    top = std::clamp(top, 0, image.Height());
    bottom = std::clamp(bottom, 0, image.Height());
    for (int y = top; y < bottom; ++y) {
        uint8_t* p = image.Row(y) + int64_t(left) * 3;
        for (int x = left; x < right; ++x, p += 3) {
            const int blue = p[0], green = p[1], red = p[2];
            const int weight = redEyeWeight(red, green, blue, settings);
            if (weight == 0) continue;
            const int mean = (green + blue) / 2;
            p[2] = uint8_t(red - (red - mean) * weight / 256);
        }
    }
    return true;
}

}  // namespace pixmara
