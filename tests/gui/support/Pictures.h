#pragma once
// Small pictures the window tests paint on, and ways to count what was painted.

#include <memory>

#include "image/CAnimDoc.h"

namespace pixmara::test {

// A white picture of the given size and depth (8: 256 colours, index 0 white).
inline std::unique_ptr<CAnimDoc> whitePicture(int width, int height, int depth = 24) {
    auto doc = std::make_unique<CAnimDoc>();
    AnimFrame* f = doc->CreateFrames(1);
    f->image.Create(depth == 24 ? 24 : 8, width, height);
    f->depth = uint8_t(depth), f->width = width, f->height = height;
    doc->path = "/tmp/untitled1.bmp";
    return doc;
}

inline bool isWhite(const COXDIB& image, int x, int y) {
    if (image.GetBitCount() != 24) return image.Row(y)[x] == 0;
    const uint8_t* p = image.Row(y) + x * 3;
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// Pixels that are not white.
inline int paintedPixels(const COXDIB& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) n += !isWhite(image, x, y);
    return n;
}

}  // namespace pixmara::test
