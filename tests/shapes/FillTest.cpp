/*
 * Tests floodFill, chiefly by checking it against referenceFill, a plain breadth-first fill, on
 * random 8-bit and 24-bit images compared byte for byte. Further tests cover filling with the
 * seed's own colour, the palette stencil, four-connectivity and seeds out of bounds. One test
 * fills a corridor that winds through a 4096 by 4096 image. A final table checks that
 * fillWouldChange predicts floodFill's return value. floodFill returns true only when at least one
 * pixel changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "image/COXDIB.h"
#include "platform/Random.h"
#include "view/shapes/Fill.h"

using namespace pixmara;

namespace {

// Copies the packed block so two images can be compared as whole byte vectors.
std::vector<uint8_t> bytesOf(const COXDIB& image) {
    auto block = image.PackedDib();
    return {block.begin(), block.end()};
}

// Straightforward breadth-first fill, pixel by pixel, as the reference the
// span fill must agree with.
void referenceFill(COXDIB& image, int sx, int sy, uint32_t value) {
    // bpp is 1 for palette images and 3 for 24-bit ones. It is used as the byte stride and the
    // compare length.
    const int w = image.Width(), h = image.Height(), bpp = image.GetBitCount() / 8;
    uint8_t paint[3];
    // A palette value is an index. A true colour is split into blue, green, red to match the
    // stored byte order.
    if (bpp == 1)
        paint[0] = uint8_t(value);
    else
        paint[0] = colourBlue(value), paint[1] = colourGreen(value), paint[2] = colourRed(value);
    uint8_t seed[3];
    std::memcpy(seed, image.Row(sy) + sx * bpp, size_t(bpp));
    // Without this return, painted pixels would still match the seed and be queued again forever.
    if (std::memcmp(seed, paint, size_t(bpp)) == 0) return;
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    // Pixels are painted when queued, not when popped. A painted pixel no longer matches the seed,
    // so no pixel is queued twice.
    std::memcpy(image.Row(sy) + sx * bpp, paint, size_t(bpp));
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        // Only left, right, up and down neighbours, so diagonal pixels never connect.
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i) {
            if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h) continue;
            uint8_t* p = image.Row(ny[i]) + nx[i] * bpp;
            if (std::memcmp(p, seed, size_t(bpp)) != 0) continue;
            std::memcpy(p, paint, size_t(bpp));
            queue.push_back({nx[i], ny[i]});
        }
    }
}

// An image whose pixels take one of `colours` values at random.
COXDIB randomImage(platform::Random& random, int bits, int w, int h, int colours) {
    COXDIB image;
    image.Create(bits, w, h);
    // In 24-bit images the random colours differ only in the green byte, chosen from these levels
    // by index c.
    const uint8_t levels[4] = {0, 255, 128, 7};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // c ranges over 0 to colours - 1. At most 4 colours are used, matching the four
            // entries of levels.
            const int c = random.next() % colours;
            if (bits == 8) {
                image.Row(y)[x] = uint8_t(c);
            } else {
                // Colours that differ in one channel only, so a fill that
                // compared fewer than three bytes would leak.
                uint8_t* p = image.Row(y) + x * 3;
                p[0] = 10;
                p[1] = levels[c];
                p[2] = 10;
            }
        }
    return image;
}

}  // namespace

TEST(FloodFill, AgreesWithAPixelByPixelFillOnRandomImages) {
    platform::LcgRandom random(12345);
    for (int bits : {8, 24}) {
        for (int round = 0; round < 150; ++round) {
            // Widths 1 to 23 and heights 1 to 17, so single-row and single-column images occur.
            const int w = 1 + random.next() % 23, h = 1 + random.next() % 17;
            // round % 3 cycles the colour count through 2, 3 and 4.
            COXDIB image = randomImage(random, bits, w, h, 2 + round % 3);
            COXDIB expected = image;
            const int x = random.next() % w, y = random.next() % h;
            // Neither 200 nor the bytes 3, 2, 1 occur in the random images, so the reference never
            // takes its early return.
            const uint32_t value = bits == 8 ? 200u : makeColour(1, 2, 3);
            referenceFill(expected, x, y, value);
            // The reference fill is run first on a copy, then both results are compared.
            EXPECT_TRUE(floodFill(image, x, y, value));
            ASSERT_EQ(bytesOf(image), bytesOf(expected)) << bits << "-bit round " << round << " seed " << x << "," << y;
        }
    }
}

TEST(FloodFill, FillingWithTheSameColourChangesNothing) {
    for (int bits : {8, 24}) {
        COXDIB image;
        ASSERT_TRUE(image.Create(bits, 5, 5));
        const auto before = bytesOf(image);
        // A fresh image is expected to be index 0 or white. Filling with that same value must
        // return false and leave the bytes unchanged.
        const uint32_t white = bits == 8 ? 0u : makeColour(255, 255, 255);
        EXPECT_FALSE(floodFill(image, 2, 2, white));
        EXPECT_EQ(bytesOf(image), before);
    }
}

TEST(FloodFill, AProtectedSeedColourWithTheStencilOnDoesNothing) {
    COXDIB image;
    ASSERT_TRUE(image.Create(8, 4, 4));
    StencilFlags stencil{};
    // Protects index 0, which is the seed colour of the fresh image.
    stencil[0] = 1;
    EXPECT_FALSE(floodFill(image, 1, 1, 5, &stencil));
    EXPECT_EQ(image.Row(1)[1], 0);
    // The stencil off, the same fill works.
    EXPECT_TRUE(floodFill(image, 1, 1, 5));
    // The whole image is index 0, so the fill from (1, 1) reaches the far corner.
    EXPECT_EQ(image.Row(3)[3], 5);
    // True colour ignores the stencil.
    COXDIB rgb;
    ASSERT_TRUE(rgb.Create(24, 2, 2));
    StencilFlags all;
    all.fill(1);
    // The stencil protects every index, yet the 24-bit fill still returns true.
    EXPECT_TRUE(floodFill(rgb, 0, 0, makeColour(0, 0, 0), &all));
}

TEST(FloodFill, IsFourConnectedAndStopsAtTheEdges) {
    COXDIB image;
    ASSERT_TRUE(image.Create(8, 3, 3));
    // A diagonal wall of 1s: (0,0) touches (1,1) only diagonally.
    const uint8_t pattern[3][3] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) image.Row(y)[x] = pattern[y][x];
    EXPECT_TRUE(floodFill(image, 1, 1, 9));
    EXPECT_EQ(image.Row(1)[1], 9);
    EXPECT_EQ(image.Row(0)[0], 0);
    EXPECT_EQ(image.Row(2)[2], 0);
    // Seeds left, right or below the 3 by 3 image return false.
    EXPECT_FALSE(floodFill(image, -1, 0, 9));
    EXPECT_FALSE(floodFill(image, 3, 0, 9));
    EXPECT_FALSE(floodFill(image, 0, 3, 9));
}

TEST(FloodFill, ASerpentineAcrossA4096SquareImageIsFilledWithoutRecursion) {
    // Walls on every other row, each open at alternating ends: one corridor
    // of about 8 million pixels winding through the whole image.
    constexpr int kSide = 4096;
    COXDIB image;
    ASSERT_TRUE(image.Create(8, kSide, kSide));
    // Starts from every pixel and subtracts each wall row's kSide - 1 wall pixels, leaving the
    // corridor size.
    int64_t corridor = int64_t(kSide) * kSide;
    for (int y = 1; y < kSide; y += 2) {
        std::memset(image.Row(y), 1, kSide);
        // Gaps alternate with y / 2. Wall row 1 opens at the right end, row 3 at the left, row 5
        // at the right, and so on.
        image.Row(y)[(y / 2) % 2 == 0 ? kSide - 1 : 0] = 0;
        corridor -= kSide - 1;
    }
    EXPECT_TRUE(floodFill(image, 0, 0, 2));
    int64_t filled = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) filled += image.Row(y)[x] == 2;
    EXPECT_EQ(filled, corridor);
    // Pixel (4095, 4094) is reached only through the right-end gap in wall row 4093, after the
    // rest of the path has been filled.
    EXPECT_EQ(image.Row(kSide - 2)[kSide - 1], 2);  // the far end of the last corridor
}

TEST(FloodFill, WouldChangeForeseesExactlyWhenTheFillChangesSomething) {
    COXDIB palette;
    ASSERT_TRUE(palette.Create(8, 3, 3));
    palette.Row(1)[1] = 4;
    StencilFlags stencil{};
    // Protects index 4, the value at palette pixel (1, 1).
    stencil[4] = 1;
    COXDIB rgb;
    ASSERT_TRUE(rgb.Create(24, 3, 3));
    struct Case {
        COXDIB* image;
        int x, y;
        uint32_t value;
        const StencilFlags* stencil;
        bool changes;
    };
    const Case cases[] = {
        {&palette, 0, 0, 0, nullptr, false},       // same index
        {&palette, 0, 0, 3, nullptr, true},
        {&palette, 1, 1, 3, &stencil, false},      // protected seed
        {&palette, 0, 0, 4, &stencil, true},       // painting a protected colour is fine
        {&palette, 3, 0, 3, nullptr, false},       // outside
        {&rgb, 2, 2, makeColour(255, 255, 255), nullptr, false},
        {&rgb, 2, 2, makeColour(255, 255, 254), nullptr, true},  // one channel differs
    };
    for (const Case& c : cases) {
        // Each case works on a copy, so the fills do not change the shared images for later cases.
        // fillWouldChange is called first, on unchanged pixels.
        COXDIB copy = *c.image;
        EXPECT_EQ(fillWouldChange(copy, c.x, c.y, c.value, c.stencil), c.changes) << c.x << "," << c.y;
        EXPECT_EQ(floodFill(copy, c.x, c.y, c.value, c.stencil), c.changes) << c.x << "," << c.y;
    }
}
