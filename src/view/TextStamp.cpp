/*
 * Turns a rendered line of text into a one-frame brush set. build renders the text at twice the
 * image width and the fixed bitmap height. textStampFromBitmap then crops the block and copies the
 * pixels, or maps them to palette indexes, and resets the set's frame, size, handle and preview.
 */
#include "view/TextStamp.h"

#include <algorithm>
#include <unordered_map>

#include "colour/PaletteNearest.h"
#include "image/COXDIB.h"

namespace pixmara {

bool textStampFromBitmap(BrushSet& set, const platform::TextBitmap& bitmap, int imageWidth,
                         const TextColours& colours) {
    // For text measuring 100 × 20, w = 100 + 10 - 1 = 109. If the image is only 80 wide, w becomes
    // 160, which then cannot pass the bitmap's width.
    int w = bitmap.textWidth + bitmap.textHeight / 2 - 1;
    if (imageWidth < w) w = 2 * imageWidth;
    int h = bitmap.textHeight;
    // The block never reaches past the bitmap it is read from.
    w = std::min(w, bitmap.width);
    h = std::min(h, bitmap.height);
    // The bitmap's pixel buffer must hold the full three bytes per pixel of its declared size.
    if (w <= 0 || h <= 0 || bitmap.rgb.size() < size_t(bitmap.width) * size_t(bitmap.height) * 3) return false;

    const int bpp = set.trueColour ? 3 : 1;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * size_t(bpp));
    const size_t srcStride = size_t(bitmap.width) * 3;
    if (set.trueColour) {
        for (int y = 0; y < h; ++y)
            std::copy_n(bitmap.rgb.data() + size_t(y) * srcStride, size_t(w) * 3, pixels.data() + size_t(y) * size_t(w) * 3);
        set.transparent = colours.background & 0xFFFFFF;
    } else {
        // Most pixels are the background or the foreground: each colour is
        // looked up once.
        std::unordered_map<uint32_t, uint8_t> nearest;
        const int count = colours.palette ? colours.paletteCount : 0;
        const uint32_t background = colours.background & 0xFFFFFF;
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = bitmap.rgb.data() + size_t(y) * srcStride;
            uint8_t* d = pixels.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x, s += 3) {
                const uint32_t c = makeColour(s[0], s[1], s[2]);
                // Exact background pixels take the background index with no lookup, so they match
                // set.transparent.
                if (c == background) {
                    d[x] = colours.backgroundIndex;
                    continue;
                }
                auto it = nearest.find(c);
                if (it == nearest.end())
                    it = nearest.emplace(c, uint8_t(nearestColourIndex(colours.palette, count, c))).first;
                d[x] = it->second;
            }
        }
        set.transparent = colours.backgroundIndex;
        set.palette.reset();
    }
    set.frames.clear();
    set.frames.push_back(std::move(pixels));
    set.width = w;
    set.height = h;
    // The handle is just past the centre: for w = 109 it is 55.
    set.handleX = w / 2 + 1;
    set.handleY = h / 2 + 1;
    set.currentFrame = 0;
    set.neverChosen = false;
    set.preview = PreviewBacking{};  // the old backing goes with the old block
    return true;
}

bool TextStamp::build(platform::TextRasteriser& rasteriser, const COXDIB& image, const TextColours& colours) {
    if (settings.text.empty() || image.IsEmpty()) return false;
    const platform::TextBitmap bitmap = rasteriser.draw(settings.text, settings.font(), 2 * image.Width(),
                                                        kTextBitmapHeight, colours.foreground, colours.background);
    return textStampFromBitmap(set(image.GetBitCount() == 24), bitmap, image.Width(), colours);
}

}  // namespace pixmara
