/*
 * Clips a brush rectangle to the image and writes its pixels into it, with one writer for palette
 * images and one for true colour. stampBrush checks the depths and chooses between those writers
 * and the anti-aliased stamp. In both writers a brush pixel equal to the background value is
 * transparent and skipped.
 */
#include "view/Stamp.h"

#include <algorithm>

#include "brush/Brush.h"
#include "image/COXDIB.h"

namespace pixmara {

namespace {

// The part of a w x h brush with its top-left at (left, top) that lies in
// the image: rows i0..i1-1 and columns j0..j1-1.
struct Clip {
    int i0, i1, j0, j1;
    bool empty() const { return i0 >= i1 || j0 >= j1; }
};

// With left -3, w 10 and imageW 5, j0 is 3 and j1 is min(10, 8) = 8, so brush columns 3 to 7 land
// on image columns 0 to 4.
Clip clipBrush(int left, int top, int w, int h, int imageW, int imageH) {
    return {std::max(0, -top), std::min(h, imageH - top), std::max(0, -left), std::min(w, imageW - left)};
}

// Brush pixels are one byte each, with rows width bytes apart. The protected test looks at the
// destination's current index, so stencilled colours in the image are never overwritten.
void stampPalette(COXDIB& image, const BrushSet& brush, int left, int top, const Clip& c, const StampParams& p) {
    const uint8_t* src = brush.pixels();
    const uint8_t background = uint8_t(p.background);
    const int* prot = p.protectedColours;
    for (int i = c.i0; i < c.i1; ++i) {
        const uint8_t* b = src + size_t(i) * size_t(brush.width);
        uint8_t* row = image.Row(top + i);
        for (int j = c.j0; j < c.j1; ++j) {
            const uint8_t v = b[j];
            if (v == background) continue;
            const uint8_t out = p.rightButton ? background : v;
            // Indexes the image's depth cannot hold are dropped, including the background index
            // written by the right button.
            if (out >= p.colourCount) continue;
            uint8_t& d = row[left + j];
            if (prot && prot[d]) continue;
            d = out;
        }
    }
}

// No colour-count or stencil checks apply here. The brush bytes are compared in red, green, blue
// order and written reversed, since image pixels are stored blue, green, red.
void stampTrueColour(COXDIB& image, const BrushSet& brush, int left, int top, const Clip& c, const StampParams& p) {
    const uint8_t* src = brush.pixels();
    const uint8_t br = colourRed(p.background), bgG = colourGreen(p.background), bb = colourBlue(p.background);
    for (int i = c.i0; i < c.i1; ++i) {
        const uint8_t* b = src + size_t(i) * size_t(brush.width) * 3;
        uint8_t* row = image.Row(top + i);
        for (int j = c.j0; j < c.j1; ++j) {
            const uint8_t* s = b + j * 3;
            if (s[0] == br && s[1] == bgG && s[2] == bb) continue;
            uint8_t* d = row + (left + j) * 3;
            if (p.rightButton) {
                d[0] = bb, d[1] = bgG, d[2] = br;
            } else {
                d[0] = s[2], d[1] = s[1], d[2] = s[0];
            }
        }
    }
}

}  // namespace

// Does nothing on an empty image, an unusable brush, a depth mismatch, or a brush wholly outside
// the image.
void stampBrush(COXDIB& image, const BrushSet& brush, int x, int y, const StampParams& params) {
    if (image.IsEmpty() || !brush.usable()) return;
    const bool trueColour = image.GetBitCount() == 24;
    if (trueColour != brush.trueColour) return;
    const int left = brush.left(x), top = brush.top(y);
    const Clip c = clipBrush(left, top, brush.width, brush.height, image.Width(), image.Height());
    if (c.empty()) return;
    if (!trueColour) {
        stampPalette(image, brush, left, top, c, params);
    } else if (params.antiAlias && !params.rightButton) {
        // The anti-aliased stamp takes the handle point rather than the clipped rectangle, and is
        // used only without the right button.
        stampAntiAliased(image, brush, x, y, params.background);
    } else {
        stampTrueColour(image, brush, left, top, c, params);
    }
}

}  // namespace pixmara
