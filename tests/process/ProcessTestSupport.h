#pragma once
// Small images for the adjustment and filter tests.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb pixelAt(const COXDIB& image, int x, int y) {
    const uint8_t* p = image.Row(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

inline void setPixel(COXDIB& image, int x, int y, Rgb c) {
    uint8_t* p = image.Row(y) + 3 * x;
    p[0] = uint8_t(c.b);
    p[1] = uint8_t(c.g);
    p[2] = uint8_t(c.r);
}

// A 24-bit image whose pixels come from colourAt(x, y).
inline COXDIB trueColourImage(int w, int h, const std::function<Rgb(int, int)>& colourAt) {
    COXDIB image;
    image.Create(24, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) setPixel(image, x, y, colourAt(x, y));
    return image;
}

inline COXDIB flatImage(int w, int h, Rgb c) {
    return trueColourImage(w, h, [c](int, int) { return c; });
}

// A photograph-like image: smooth gradients with a pseudo-random texture.
inline COXDIB texturedImage(int w, int h, uint32_t seed = 7) {
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return int(state >> 24);
    };
    return trueColourImage(w, h, [&](int x, int y) {
        return Rgb{(x * 255 / (w > 1 ? w - 1 : 1) + next() / 4) % 256, (y * 7 + next()) % 256,
                   (x + y + next() / 2) % 256};
    });
}

inline bool samePixels(const COXDIB& a, const COXDIB& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.GetBitCount() != b.GetBitCount()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int i = 0; i < a.Width() * a.GetBitCount() / 8; ++i)
            if (a.Row(y)[i] != b.Row(y)[i]) return false;
    return true;
}

// The same image in every byte of its block (header, colour table, pixels).
inline bool sameBlock(const COXDIB& a, const COXDIB& b) {
    const auto x = a.PackedDib(), y = b.PackedDib();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin());
}

// A 256-entry palette image: entry i = (i, 255 - i, (i * 37) % 256), pixels
// cycling through the indices.
inline COXDIB paletteImage(int w, int h) {
    COXDIB image;
    image.Create(8, w, h);
    for (int i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, makeColour(uint8_t(i), uint8_t(255 - i), uint8_t((i * 37) % 256)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.Row(y)[x] = uint8_t((x + 3 * y) % 16);
    return image;
}

}  // namespace pixmara::test
