// The anti-aliased true-colour stamp. The brush is walked row by row from
// the top, each row from the left. inRun says the pixel to the left was an
// opaque brush pixel; columnOpen[j] says the pixel above was. When a run
// ends (a transparent pixel, or the last column or row), the run's last
// pixel is rewritten as the average of the image colour it had before this
// stamp and the brush colour; the first pixel of every run is written as
// that average when it is reached. Inner pixels get the brush colour.

#include <algorithm>
#include <array>
#include <vector>

#include "brush/Brush.h"
#include "image/COXDIB.h"
#include "view/Stamp.h"

namespace pixmara {

namespace {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

inline Rgb average(Rgb a, Rgb b) {
    return {uint8_t((a.r + b.r) >> 1), uint8_t((a.g + b.g) >> 1), uint8_t((a.b + b.b) >> 1)};
}

}  // namespace

void stampAntiAliased(COXDIB& image, const BrushSet& brush, int x, int y, uint32_t background) {
    if (image.IsEmpty() || !brush.usable() || !brush.trueColour || image.GetBitCount() != 24) return;
    const int w = brush.width, h = brush.height;
    const int left = brush.left(x), top = brush.top(y);
    const int imageW = image.Width(), imageH = image.Height();
    const uint8_t* src = brush.pixels();
    const Rgb bg{colourRed(background), colourGreen(background), colourBlue(background)};

    // Row pointers of the image rows under the brush (null outside the image).
    std::vector<uint8_t*> rows(size_t(h), nullptr);
    for (int i = 0; i < h; ++i)
        if (top + i >= 0 && top + i < imageH) rows[size_t(i)] = image.Row(top + i);
    const int j0 = std::max(0, -left), j1 = std::min(w, imageW - left);

    auto inside = [&](int i, int j) { return i >= 0 && rows[size_t(i)] && j >= j0 && j < j1; };
    auto brushAt = [&](int i, int j) {
        const uint8_t* s = src + (size_t(i) * size_t(w) + size_t(j)) * 3;
        return Rgb{s[0], s[1], s[2]};
    };
    auto imageAt = [&](int i, int j) {
        const uint8_t* d = rows[size_t(i)] + (left + j) * 3;
        return Rgb{d[2], d[1], d[0]};
    };
    auto put = [&](int i, int j, Rgb c) {
        if (!inside(i, j)) return;
        uint8_t* d = rows[size_t(i)] + (left + j) * 3;
        d[0] = c.b, d[1] = c.g, d[2] = c.r;
    };

    std::vector<uint8_t> columnOpen(size_t(w), 0);
    std::vector<Rgb> columnSaved(static_cast<size_t>(w), Rgb{});
    for (int i = 0; i < h; ++i) {
        bool inRun = false;
        Rgb rowSaved;
        for (int j = 0; j < w; ++j) {
            const Rgb c = brushAt(i, j);
            const bool opaque = !(c.r == bg.r && c.g == bg.g && c.b == bg.b);
            const bool lastColumnEnd = opaque && j == w - 1 && inRun;
            const bool lastRowEnd = opaque && i == h - 1 && columnOpen[size_t(j)];
            if (!opaque || lastColumnEnd || lastRowEnd) {
                if (inRun) {
                    if (lastColumnEnd) {
                        if (inside(i, j)) put(i, j, average(c, imageAt(i, j)));
                    } else {
                        put(i, j - 1, average(rowSaved, brushAt(i, j - 1)));
                        // An opaque pixel closing its column in the last row
                        // is the end of that column's run: blend it too.
                        if (lastRowEnd && inside(i, j)) put(i, j, average(c, imageAt(i, j)));
                    }
                } else if (columnOpen[size_t(j)]) {
                    if (lastRowEnd) {
                        if (inside(i, j)) put(i, j, average(c, imageAt(i, j)));
                    } else {
                        put(i - 1, j, average(columnSaved[size_t(j)], brushAt(i - 1, j)));
                    }
                }
                columnOpen[size_t(j)] = 0;
                inRun = false;
                continue;
            }
            if (!inside(i, j)) {
                // Outside the image nothing is written; the run state still
                // follows the brush shape.
                inRun = true;
                columnOpen[size_t(j)] = 1;
                continue;
            }
            const Rgb present = imageAt(i, j);
            rowSaved = present;
            columnSaved[size_t(j)] = present;
            if (!inRun || !columnOpen[size_t(j)]) {
                inRun = true;
                columnOpen[size_t(j)] = 1;
                put(i, j, average(c, present));
            } else {
                put(i, j, c);
            }
        }
    }
}

}  // namespace pixmara
