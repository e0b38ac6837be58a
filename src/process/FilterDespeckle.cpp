#include "process/FilterDespeckle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pixmara {

namespace {

// A channel plane with a one-pixel border of zeros around it. Sweeps run
// over the inner rows from the first to the last byte, borders included,
// and put the border columns back to zero afterwards.
struct Plane {
    int width, height;  // of the image
    std::vector<uint8_t> data;
    Plane(int w, int h) : width(w), height(h), data(size_t(w + 2) * size_t(h + 2), 0) {}
    int pitch() const { return width + 2; }
    uint8_t* row(int y) { return data.data() + size_t(y + 1) * size_t(pitch()) + 1; }
    void clearBorderColumns() {
        for (int y = 0; y < height; ++y) {
            row(y)[-1] = 0;
            row(y)[width] = 0;
        }
    }
};

enum class Sweep { LightenFirst, LightenSecond, DarkenFirst, DarkenSecond };

// One sweep from `in` to `out`; e is the offset of "ahead" in the plane.
void sweep(Plane& in, Plane& out, std::ptrdiff_t e, Sweep kind) {
    // From the first pixel of the top row to the last of the bottom row, so
    // that the neighbours at -e and +e stay inside the bordered plane.
    const std::ptrdiff_t first = in.pitch() + 1, count = std::ptrdiff_t(in.height) * in.pitch() - 2;
    const uint8_t* __restrict s = in.data.data() + first;
    uint8_t* __restrict d = out.data.data() + first;
    // Comparisons combined with & (not &&) so the loops stay branch-free.
    switch (kind) {
        case Sweep::LightenFirst:
            for (std::ptrdiff_t i = 0; i < count; ++i) d[i] = uint8_t(s[i] + (s[i] < s[i + e]));
            break;
        case Sweep::LightenSecond:
            for (std::ptrdiff_t i = 0; i < count; ++i) d[i] = uint8_t(s[i] + ((s[i] <= s[i - e]) & (s[i] < s[i + e])));
            break;
        case Sweep::DarkenFirst:
            // v > ahead + 1 as v - 1 > ahead with v - 1 saturating at 0.
            for (std::ptrdiff_t i = 0; i < count; ++i) {
                const uint8_t lower = uint8_t(s[i] - (s[i] > 0));
                d[i] = uint8_t(s[i] - (lower > s[i + e]));
            }
            break;
        case Sweep::DarkenSecond:
            for (std::ptrdiff_t i = 0; i < count; ++i) {
                const uint8_t lower = uint8_t(s[i] - (s[i] > 0));
                d[i] = uint8_t(s[i] - ((lower > s[i - e]) & (s[i] > s[i + e])));
            }
            break;
    }
    out.clearBorderColumns();
}

void despecklePlane(Plane& plane, Plane& scratch) {
    const std::ptrdiff_t pitch = plane.pitch();
    const std::ptrdiff_t directions[4] = {pitch, 1, pitch + 1, pitch - 1};  // (0,1) (1,0) (1,1) (-1,1)
    for (std::ptrdiff_t d : directions) {
        // Lighten along d, lighten along -d, darken along -d, darken along d.
        const std::pair<std::ptrdiff_t, bool> steps[4] = {{d, true}, {-d, true}, {-d, false}, {d, false}};
        for (const auto& [e, lighten] : steps) {
            sweep(plane, scratch, e, lighten ? Sweep::LightenFirst : Sweep::DarkenFirst);
            sweep(scratch, plane, e, lighten ? Sweep::LightenSecond : Sweep::DarkenSecond);
        }
    }
}

}  // namespace

void despeckleImage(COXDIB& image) {
    if (image.GetBitCount() != 24) return;
    const int w = image.Width(), h = image.Height();
    Plane plane(w, h), scratch(w, h);
    for (int channel = 0; channel < 3; ++channel) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = image.Row(y) + channel;
            uint8_t* d = plane.row(y);
            for (int x = 0; x < w; ++x) d[x] = s[3 * x];
        }
        despecklePlane(plane, scratch);
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = plane.row(y);
            uint8_t* d = image.Row(y) + channel;
            for (int x = 0; x < w; ++x) d[3 * x] = s[x];
        }
    }
}

}  // namespace pixmara
