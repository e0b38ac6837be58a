// Flips, the quarter turn and the size limit of the brush transforms.

#include "brush/BrushTransform.h"

#include <algorithm>
#include <cstring>

#include "image/Palette.h"

namespace pixmara {

// Every frame must hold exactly width x height x bytesPerPixel bytes. Each transform below returns
// early on an invalid brush, so its indexing never runs past a frame.
bool BrushPixels::valid() const {
    if (width < 1 || height < 1 || frames.empty()) return false;
    const size_t bytes = size_t(width) * size_t(height) * size_t(bytesPerPixel());
    return std::all_of(frames.begin(), frames.end(), [bytes](const auto& f) { return f.size() == bytes; });
}

BrushPixels BrushPixels::of(const BrushSet& set) {
    BrushPixels p;
    p.frames = set.frames;
    p.width = set.width;
    p.height = set.height;
    p.trueColour = set.trueColour;
    return p;
}

// The byte total is taken in 64 bits because the full side times 3 bytes times several frames
// overflows 32 bits. One 16384 x 16384 frame of 256 colours is exactly 256 MB and allowed; the
// same frame in true colour is refused.
bool brushSizeAllowed(int width, int height, int bytesPerPixel, size_t frameCount) {
    if (width < 1 || height < 1 || width > kMaxTransformedBrushSide || height > kMaxTransformedBrushSide)
        return false;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel) * uint64_t(frameCount);
    return bytes <= kMaxTransformedBrushBytes;
}

void flipBrushHorizontally(BrushPixels& brush) {
    if (!brush.valid()) return;
    const int bpp = brush.bytesPerPixel();
    for (auto& frame : brush.frames) {
        for (int y = 0; y < brush.height; ++y) {
            uint8_t* row = frame.data() + size_t(y) * size_t(brush.width) * size_t(bpp);
            // Pixels a and b, bpp bytes each, are exchanged while walking inward; the middle
            // column of an odd width stays put.
            for (int a = 0, b = brush.width - 1; a < b; ++a, --b)
                std::swap_ranges(row + size_t(a) * size_t(bpp), row + size_t(a + 1) * size_t(bpp),
                                 row + size_t(b) * size_t(bpp));
        }
    }
}

void flipBrushVertically(BrushPixels& brush) {
    if (!brush.valid()) return;
    const size_t rowBytes = size_t(brush.width) * size_t(brush.bytesPerPixel());
    for (auto& frame : brush.frames)
        for (int a = 0, b = brush.height - 1; a < b; ++a, --b)
            std::swap_ranges(frame.begin() + std::ptrdiff_t(size_t(a) * rowBytes),
                             frame.begin() + std::ptrdiff_t(size_t(a + 1) * rowBytes),
                             frame.begin() + std::ptrdiff_t(size_t(b) * rowBytes));
}

void rotateBrush90(BrushPixels& brush) {
    if (!brush.valid()) return;
    const int oldW = brush.width, oldH = brush.height, bpp = brush.bytesPerPixel();
    const int newW = oldH, newH = oldW;
    for (auto& frame : brush.frames) {
        // The turned frame needs no other size, since the pixel count is unchanged.
        std::vector<uint8_t> turned(frame.size());
        // A 3 x 2 brush becomes 2 x 3. New (0, 0) is read from old row 1, column 0, its
        // bottom-left pixel, as a clockwise turn requires.
        for (int y = 0; y < newH; ++y)
            for (int x = 0; x < newW; ++x) {
                // new (x, y) = old (y, H - 1 - x)
                const size_t from = (size_t(oldH - 1 - x) * size_t(oldW) + size_t(y)) * size_t(bpp);
                const size_t to = (size_t(y) * size_t(newW) + size_t(x)) * size_t(bpp);
                std::memcpy(&turned[to], &frame[from], size_t(bpp));
            }
        frame = std::move(turned);
    }
    brush.width = newW;
    brush.height = newH;
}

uint8_t nearestBrushPaletteIndex(const std::array<uint32_t, 256>& palette, uint32_t colour) {
    const int r = colourRed(colour), g = colourGreen(colour), b = colourBlue(colour);
    int best = 0;
    // This is larger than the greatest possible distance, 3 x 255 x 255 = 195075, so the first
    // entry always becomes best.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = palette[size_t(i)];
        const int dr = colourRed(c) - r, dg = colourGreen(c) - g, db = colourBlue(c) - b;
        const int d = dr * dr + dg * dg + db * db;
        // Strict < keeps the lowest index among equal distances, and an exact match ends the scan
        // early.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return uint8_t(best);
}

}  // namespace pixmara
