/*
 * Checks the octree quantiser's palettes. quantisePalette builds a palette straight from packed
 * RGB bytes and a colour count. OctreeQuantiser is used in order: add counts pixels, reduce folds
 * the tree down to a palette, and entryOf then maps a colour to its palette index. The tests cover
 * exact return of few colours, the order leaves fold in, clamping of the count, and that each
 * entry is the mean of the pixels mapped to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "colour/OctreeQuantiser.h"
#include "colour/ColourTestSupport.h"

using namespace pixmara;

namespace {

// Expands (colour, count) runs into packed RGB bytes, e.g. {{{0,0,0},3}} gives nine zero bytes.
std::vector<uint8_t> repeated(std::initializer_list<std::pair<RgbColour, int>> runs) {
    std::vector<uint8_t> rgb;
    for (const auto& [colour, count] : runs)
        for (int i = 0; i < count; ++i) rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
    return rgb;
}

}  // namespace

TEST(OctreeQuantiser, FewColoursComeBackExactly) {
    const auto rgb = repeated({{{0, 0, 0}, 3}, {{255, 0, 0}, 2}, {{0, 200, 40}, 7}, {{90, 90, 250}, 1}});
    // rgb.size() / 3 is the pixel count; four distinct colours fit in 16 entries, so no folding
    // happens.
    const auto palette = quantisePalette(rgb.data(), rgb.size() / 3, 16);
    EXPECT_EQ(test::distinctColours(palette),
              (std::set<uint32_t>{makeColour(0, 0, 0), makeColour(255, 0, 0), makeColour(0, 200, 40),
                                  makeColour(90, 90, 250)}));
}

TEST(OctreeQuantiser, FoldsTheSmallestCountFirstIntoMeanColours) {
    // B is A's sibling leaf (red differs only in bit 3), D is C's. With
    // room for three colours, B folds first (1 pixel) and its parent keeps
    // B's colour; C (50) folds next and then D (60) joins it: C and D
    // become their mean while A and B stay apart.
    const auto rgb = repeated({{{0, 0, 0}, 100}, {{8, 0, 0}, 1}, {{255, 255, 255}, 50}, {{255, 255, 247}, 60}});
    const auto palette = quantisePalette(rgb.data(), rgb.size() / 3, 3);
    // The rounded mean of the C and D pixels: (255*50 + 247*60 + 55) / 110 = 27625 / 110 = 251,
    // where adding half of 110 rounds the true mean of 250.6 to nearest.
    const uint8_t meanBlue = uint8_t((255 * 50 + 247 * 60 + 55) / 110);
    EXPECT_EQ(test::distinctColours(palette),
              (std::set<uint32_t>{makeColour(0, 0, 0), makeColour(8, 0, 0), makeColour(255, 255, meanBlue)}));
}

TEST(OctreeQuantiser, ColourCountIsClampedToOneTo256) {
    const auto photo = test::photograph();
    ASSERT_GT(photo.pixels(), 1000u);
    struct Case {
        int asked;
        size_t most;
    };
    // Counts of 0 and below act as 1, and 1000 acts as 256.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{2, 2}, Case{1000, 256}}) {
        SCOPED_TRACE(c.asked);
        const auto palette = quantisePalette(photo.rgb.data(), photo.pixels(), c.asked);
        EXPECT_GE(palette.size(), 1u);
        EXPECT_LE(palette.size(), c.most);
    }
    // One colour is the mean of the whole picture.
    const auto one = quantisePalette(photo.rgb.data(), photo.pixels(), 1);
    ASSERT_EQ(one.size(), 1u);
    double sum = 0;
    for (size_t i = 0; i < photo.pixels(); ++i) sum += photo.rgb[i * 3];
    // A tolerance of 0.5 allows for the mean being rounded to a whole channel value.
    EXPECT_NEAR(one[0].red, sum / double(photo.pixels()), 0.5 + 1e-9);
}

TEST(OctreeQuantiser, EveryEntryOfAPhotographIsTheMeanOfItsPixels) {
    const auto photo = test::photograph();
    ASSERT_GT(photo.pixels(), 1000u);
    for (int n : {256, 16, 2}) {
        SCOPED_TRACE(n);
        OctreeQuantiser quantiser;
        quantiser.add(photo.rgb.data(), photo.pixels());
        const auto palette = quantiser.reduce(n);
        ASSERT_LE(palette.size(), size_t(n));
        // Reduction may merge more than it must, but a photograph must still fill at least half of
        // the asked size.
        EXPECT_GE(palette.size(), size_t(n) / 2) << "a photograph fills most of the palette";
        std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
        for (size_t i = 0; i < photo.pixels(); ++i) {
            const uint8_t* p = photo.rgb.data() + i * 3;
            // After reduce, entryOf gives each pixel's palette index, so the per-entry sums
            // (channels plus a pixel count in slot 3) give the mean each entry should hold.
            const int entry = quantiser.entryOf(p[0], p[1], p[2]);
            ASSERT_GE(entry, 0);
            ASSERT_LT(entry, int(palette.size()));
            for (int c = 0; c < 3; ++c) sums[size_t(entry)][size_t(c)] += p[c];
            sums[size_t(entry)][3] += 1;
        }
        for (size_t e = 0; e < palette.size(); ++e) {
            // Every entry must hold at least one pixel; an empty entry would have no mean.
            ASSERT_GT(sums[e][3], 0) << "entry " << e << " holds no pixel";
            EXPECT_NEAR(palette[e].red, sums[e][0] / sums[e][3], 0.5 + 1e-9);
            EXPECT_NEAR(palette[e].green, sums[e][1] / sums[e][3], 0.5 + 1e-9);
            EXPECT_NEAR(palette[e].blue, sums[e][2] / sums[e][3], 0.5 + 1e-9);
        }
    }
}

TEST(OctreeQuantiser, UncountedColourHasNoEntry) {
    const auto rgb = repeated({{{10, 10, 10}, 4}});
    OctreeQuantiser quantiser;
    quantiser.add(rgb.data(), 4);
    // One counted colour gives one entry, index 0; a colour never passed to add has no leaf and
    // entryOf returns -1.
    quantiser.reduce(2);
    EXPECT_EQ(quantiser.entryOf(10, 10, 10), 0);
    EXPECT_EQ(quantiser.entryOf(200, 10, 10), -1);
}
