#include "view/RubberBand.h"

namespace pixmara {

namespace {
int brightness(uint32_t c) { return (colourRed(c) + colourGreen(c) + colourBlue(c)) / 3; }

bool sameShape(const COXDIB& a, const COXDIB& b) {
    return !a.IsEmpty() && !b.IsEmpty() && a.Width() == b.Width() && a.Height() == b.Height() &&
           a.GetBitCount() == b.GetBitCount();
}
}  // namespace

void RubberBand::capture(const COXDIB& source, int colourCount) {
    image.CopyFrom(source);
    darkest = brightest = 0;
    if (source.IsEmpty() || source.GetBitCount() > 8) return;
    int low = 256, high = -1;
    for (int i = 0; i < colourCount && i < 256; ++i) {
        const int b = brightness(source.GetPaletteEntry(i));
        if (b < low) low = b, darkest = i;
        if (b > high) high = b, brightest = i;
    }
}

void RubberBand::plotContrast(const COXDIB& source, int x, int y) {
    if (!sameShape(image, source) || x < 0 || y < 0 || x >= source.Width() || y >= source.Height()) return;
    if (source.GetBitCount() == 24) {
        const uint8_t* s = source.Row(y) + x * 3;
        const uint8_t v = (s[0] + s[1] + s[2]) / 3 < 128 ? 255 : 0;
        uint8_t* d = image.Row(y) + x * 3;
        d[0] = d[1] = d[2] = v;
    } else {
        const int index = source.Row(y)[x];
        image.Row(y)[x] = uint8_t(brightness(source.GetPaletteEntry(index)) < 128 ? brightest : darkest);
    }
}

void RubberBand::erase(const COXDIB& source, int x, int y) {
    if (!sameShape(image, source) || x < 0 || y < 0 || x >= source.Width() || y >= source.Height()) return;
    const int bpp = source.GetBitCount() == 24 ? 3 : 1;
    const uint8_t* s = source.Row(y) + x * bpp;
    uint8_t* d = image.Row(y) + x * bpp;
    for (int k = 0; k < bpp; ++k) d[k] = s[k];
}

}  // namespace pixmara
