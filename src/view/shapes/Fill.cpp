#include "view/shapes/Fill.h"

#include <cstring>
#include <vector>

namespace pixmara {

namespace {

// Pixel access for 8-bit rows. inside() is "equal to the seed value";
// setting a pixel makes it no longer inside because the new value differs.
struct Pixels8 {
    uint8_t seed, paint;

    bool inside(const uint8_t* row, int x) const { return row[x] == seed; }
    // First x' >= x (below end) whose pixel differs from the seed, or end.
    int runEnd(const uint8_t* row, int x, int end) const {
        const uint64_t pattern = 0x0101010101010101ull * seed;
        while (x + 8 <= end) {
            uint64_t word;
            std::memcpy(&word, row + x, 8);
            const uint64_t diff = word ^ pattern;
            if (diff) return x + __builtin_ctzll(diff) / 8;  // little-endian: lowest byte first
            x += 8;
        }
        while (x < end && row[x] == seed) ++x;
        return x;
    }
    // First x' >= x (below end) whose pixel equals the seed, or end.
    int nextInside(const uint8_t* row, int x, int end) const {
        if (x >= end) return end;
        const void* hit = std::memchr(row + x, seed, size_t(end - x));
        return hit ? int(static_cast<const uint8_t*>(hit) - row) : end;
    }
    void set(uint8_t* row, int x0, int x1) const { std::memset(row + x0, paint, size_t(x1 - x0)); }
};

// Pixel access for 24-bit rows (blue, green, red).
// Pixel access for 24-bit rows (blue, green, red). Long runs are compared
// and written four pixels (12 bytes) at a time.
class Pixels24 {
public:
    Pixels24(const uint8_t* seedPixel, uint32_t paint) {
        const uint8_t paintPixel[3] = {colourBlue(paint), colourGreen(paint), colourRed(paint)};
        for (int i = 0; i < 4; ++i) {
            std::memcpy(seed_ + 3 * i, seedPixel, 3);
            std::memcpy(paint_ + 3 * i, paintPixel, 3);
        }
    }

    bool inside(const uint8_t* row, int x) const { return std::memcmp(row + size_t(x) * 3, seed_, 3) == 0; }
    int runEnd(const uint8_t* row, int x, int end) const {
        while (x + 4 <= end && std::memcmp(row + size_t(x) * 3, seed_, 12) == 0) x += 4;
        while (x < end && inside(row, x)) ++x;
        return x;
    }
    int nextInside(const uint8_t* row, int x, int end) const {
        while (x < end && !inside(row, x)) ++x;
        return x;
    }
    void set(uint8_t* row, int x0, int x1) const {
        uint8_t* p = row + size_t(x0) * 3;
        for (; x0 + 4 <= x1; x0 += 4, p += 12) std::memcpy(p, paint_, 12);
        for (; x0 < x1; ++x0, p += 3) std::memcpy(p, paint_, 3);
    }

private:
    uint8_t seed_[12];   // the seed pixel four times
    uint8_t paint_[12];  // the new pixel four times
};

// A run of pixels x1..x2 (inclusive) on row y to look at, and the direction
// (+1 down, -1 up) the fill was travelling when it was pushed.
struct Span {
    int x1, x2, y, dy;
};

// Span fill: each popped span is scanned, every inside run found on its row
// is filled, and the rows above and below are pushed as further spans (the
// row it came from only where the run overhangs the span). Every pixel is
// filled when first reached, which also marks it visited.
template <class Px>
void spanFill(COXDIB& image, int seedX, int seedY, const Px& px) {
    const int width = image.Width(), height = image.Height();
    uint8_t* bottomRow = image.GetBits();
    const int64_t stride = image.Stride();
    auto rowAt = [&](int y) { return bottomRow + (int64_t(height) - 1 - y) * stride; };

    std::vector<Span> stack;
    stack.reserve(256);
    stack.push_back({seedX, seedX, seedY, 1});
    stack.push_back({seedX, seedX, seedY - 1, -1});
    while (!stack.empty()) {
        Span s = stack.back();
        stack.pop_back();
        if (s.y < 0 || s.y >= height) continue;
        uint8_t* row = rowAt(s.y);
        int x1 = s.x1;
        int x = x1;
        if (px.inside(row, x)) {
            // Extend to the left of the span.
            int left = x;
            while (left > 0 && px.inside(row, left - 1)) --left;
            if (left < x) {
                px.set(row, left, x);
                stack.push_back({left, x - 1, s.y - s.dy, -s.dy});
                x = left;
            }
        }
        while (x1 <= s.x2) {
            const int end = px.runEnd(row, x1, width);
            if (end > x1) px.set(row, x1, end);
            x1 = end;
            if (x1 > x) stack.push_back({x, x1 - 1, s.y + s.dy, s.dy});
            if (x1 - 1 > s.x2) stack.push_back({s.x2 + 1, x1 - 1, s.y - s.dy, -s.dy});
            x1 = px.nextInside(row, x1 + 1, s.x2 + 1);
            x = x1;
        }
    }
}

}  // namespace

bool fillWouldChange(const COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil) {
    if (image.IsEmpty() || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return false;
    const uint8_t* p = image.Row(y);
    switch (image.GetBitCount()) {
        case 8:
            return p[x] != uint8_t(value) && !(stencil && (*stencil)[p[x]] != 0);
        case 24: {
            const uint8_t* s = p + size_t(x) * 3;
            return s[0] != colourBlue(value) || s[1] != colourGreen(value) || s[2] != colourRed(value);
        }
        default:
            return false;
    }
}

bool floodFill(COXDIB& image, int x, int y, uint32_t value, const StencilFlags* stencil) {
    if (!fillWouldChange(image, x, y, value, stencil)) return false;
    const uint8_t* p = image.Row(y) + size_t(x) * (image.GetBitCount() / 8);
    if (image.GetBitCount() == 8) {
        spanFill(image, x, y, Pixels8{p[0], uint8_t(value)});
    } else {
        spanFill(image, x, y, Pixels24(p, value));
    }
    return true;
}

}  // namespace pixmara
