#pragma once
// Builders for palette tests: a document with one palette frame whose
// palette and pixels the test chooses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "colour/PaletteTarget.h"
#include "image/CAnimDoc.h"
#include "image/COXDIB.h"

namespace pixmara::test {

inline constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

// A frame of nominal depth 1, 4 or 8 (held in 8 bits), w x h, every entry
// i of the palette a grey of value i unless given.
inline AnimFrame& addPaletteFrame(CAnimDoc& doc, int depth, int w, int h) {
    AnimFrame* frame = doc.CreateFrames(1);
    frame->depth = uint8_t(depth);
    frame->width = w;
    frame->height = h;
    frame->image.Create(8, w, h);
    for (int i = 0; i < 256; ++i) frame->image.SetPaletteEntry(i, rgb(i, i, i));
    return *frame;
}

inline void setPixels(COXDIB& image, const std::vector<uint8_t>& pixels) {
    const int w = image.Width();
    for (size_t k = 0; k < pixels.size(); ++k) image.Row(int(k) / w)[k % size_t(w)] = pixels[k];
}

inline std::vector<uint8_t> pixelsOf(const COXDIB& image) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) pixels.push_back(image.Row(y)[x]);
    return pixels;
}

// The colour every pixel shows.
inline std::vector<uint32_t> shownColours(const COXDIB& image) {
    std::vector<uint32_t> colours;
    for (uint8_t p : pixelsOf(image)) colours.push_back(image.GetPaletteEntry(p));
    return colours;
}

inline PaletteTarget targetOf(CAnimDoc& doc, AnimFrame& frame) { return PaletteTarget{&doc, &frame}; }

}  // namespace pixmara::test
