#include "colour/Dither.h"

#include <algorithm>
#include <vector>

#include "colour/NearestColour.h"

namespace pixmara {

namespace {

// What a mapping does with each choice besides writing it: nothing, or
// adding the colour to its entry's sums.
struct NoSums {
    void add(uint8_t, uint8_t, uint8_t, uint8_t) {}
};
struct EntrySums {
    ChosenColourSums::Sum* sums;
    void add(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        ChosenColourSums::Sum& s = sums[index];
        s.red += r, s.green += g, s.blue += b, ++s.count;
    }
};

template <class Sums>
void mapNearest(const uint8_t* rgb, size_t pixels, NearestColour& nearest, uint8_t* indices, Sums sums) {
    for (size_t i = 0; i < pixels; ++i, rgb += 3) {
        indices[i] = nearest.find(rgb[0], rgb[1], rgb[2]);
        sums.add(indices[i], rgb[0], rgb[1], rgb[2]);
    }
}

inline uint8_t clampChannel(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// Error weights in sixteenths: ahead in the row, below behind, below, below ahead.
struct Weights {
    int ahead, belowBehind, below, belowAhead;
};

template <class Sums>
void diffuse(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette, NearestColour& nearest,
             Weights weights, uint8_t* indices, Sums sums) {
    // Two rows of gathered errors, three channels each, with one spare pixel
    // at either end so that the edges need no test. The whole error is
    // passed on; only the colour plus its error is clamped to the channel.
    const size_t rowInts = (size_t(width) + 2) * 3;
    std::vector<int> current(rowInts, 0), next(rowInts, 0);
    for (int y = 0; y < height; ++y) {
        const bool forward = (y & 1) == 0;
        const int step = forward ? 1 : -1;
        const int start = forward ? 0 : width - 1;
        const uint8_t* src = rgb + size_t(y) * size_t(width) * 3;
        uint8_t* out = indices + size_t(y) * size_t(width);
        int* cur = current.data() + 3;  // cur[x * 3] is pixel x; x = -1 and x = width exist
        int* nxt = next.data() + 3;
        const int ahead = step * 3;
        for (int k = 0, x = start; k < width; ++k, x += step) {
            const uint8_t* p = src + size_t(x) * 3;
            int* e = cur + x * 3;
            const uint8_t r = clampChannel(p[0] + ((e[0] + 8) >> 4));
            const uint8_t g = clampChannel(p[1] + ((e[1] + 8) >> 4));
            const uint8_t b = clampChannel(p[2] + ((e[2] + 8) >> 4));
            e[0] = e[1] = e[2] = 0;  // read once: the row is clean again for its next use
            const uint8_t index = nearest.find(r, g, b);
            out[x] = index;
            sums.add(index, r, g, b);
            const RgbColour& chosen = palette[index];
            const int err[3] = {r - chosen.red, g - chosen.green, b - chosen.blue};
            int* below = nxt + x * 3;
            for (int c = 0; c < 3; ++c) {
                e[ahead + c] += weights.ahead * err[c];
                below[-ahead + c] += weights.belowBehind * err[c];
                below[c] += weights.below * err[c];
                below[ahead + c] += weights.belowAhead * err[c];
            }
        }
        // Only the spare pixels at either end still hold errors.
        for (std::vector<int>* row : {&current, &next}) {
            std::fill_n(row->begin(), 3, 0);
            std::fill_n(row->end() - 3, 3, 0);
        }
        current.swap(next);
    }
}

template <class Sums>
void mapWith(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette, DitherMethod method,
             uint8_t* indices, Sums sums) {
    if (palette.empty() || width <= 0 || height <= 0) return;
    palette = palette.first(std::min<size_t>(palette.size(), 256));
    NearestColour nearest(palette);
    switch (method) {
    case DitherMethod::None:
        mapNearest(rgb, size_t(width) * size_t(height), nearest, indices, sums);
        break;
    case DitherMethod::TwoValue:
        diffuse(rgb, width, height, palette, nearest, Weights{8, 0, 8, 0}, indices, sums);
        break;
    case DitherMethod::FloydSteinberg:
        diffuse(rgb, width, height, palette, nearest, Weights{7, 3, 5, 1}, indices, sums);
        break;
    }
}

}  // namespace

void mapToPalette(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette, DitherMethod method,
                  uint8_t* indices) {
    mapWith(rgb, width, height, palette, method, indices, NoSums{});
}

void mapToPaletteSummed(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette,
                        DitherMethod method, uint8_t* indices, ChosenColourSums& sums) {
    sums.entries.assign(palette.size(), {});
    mapWith(rgb, width, height, palette, method, indices, EntrySums{sums.entries.data()});
}

}  // namespace pixmara
