#pragma once
// Pictures for the colour-depth tests: the photograph fixture, gradients
// and a few small measures over packed RGB pixels.

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "colour/PackedPixels.h"
#include "formats/DocumentLoad.h"
#include "image/CAnimDoc.h"
#include "support/TestFiles.h"

namespace pixmara::test {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    size_t pixels() const { return size_t(width) * size_t(height); }
};

// The photograph fixture (a 70 x 46 rose) as packed RGB.
inline RgbPicture photograph() {
    platform::NullProgress progress;
    auto doc = readDocumentFile(fixturePath("photo/rose.png"), progress);
    RgbPicture picture;
    if (!doc) return picture;
    const COXDIB& image = (*doc)->frames.front()->image;
    picture.width = image.Width();
    picture.height = image.Height();
    const PackedBuffer packed = packedRgbOf(image);
    picture.rgb.assign(packed.begin(), packed.end());
    return picture;
}

// A smooth diagonal gradient from dark blue to light orange.
inline RgbPicture gradient(int width, int height) {
    RgbPicture picture{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
            const double t = double(x + y) / double(width + height - 2);
            p[0] = uint8_t(20 + 220 * t);
            p[1] = uint8_t(30 + 130 * t);
            p[2] = uint8_t(120 - 100 * t);
        }
    return picture;
}

// Mean squared error per channel between a picture and its indexed form.
inline double meanSquaredError(const RgbPicture& picture, const std::vector<uint8_t>& indices,
                               const std::vector<RgbColour>& palette) {
    double sum = 0;
    for (size_t i = 0; i < picture.pixels(); ++i) {
        const RgbColour& c = palette[indices[i]];
        const uint8_t* p = picture.rgb.data() + i * 3;
        const double d[3] = {double(p[0]) - c.red, double(p[1]) - c.green, double(p[2]) - c.blue};
        sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    }
    return sum / double(picture.pixels() * 3);
}

// Mean of the RGB pixels over a small window around every pixel: what the
// eye sees of a dithered picture from a distance.
inline std::vector<double> blurred(const std::vector<double>& channelValues, int width, int height, int radius) {
    std::vector<double> out(channelValues.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                int n = 0;
                for (int dy = -radius; dy <= radius; ++dy)
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
                        sum += channelValues[(size_t(yy) * size_t(width) + size_t(xx)) * 3 + size_t(c)];
                        ++n;
                    }
                out[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)] = sum / n;
            }
    return out;
}

inline std::set<uint32_t> distinctColours(const std::vector<RgbColour>& palette) {
    std::set<uint32_t> set;
    for (const RgbColour& c : palette) set.insert(makeColour(c.red, c.green, c.blue));
    return set;
}

}  // namespace pixmara::test
