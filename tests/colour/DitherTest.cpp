#include <gtest/gtest.h>

#include <random>

#include "colour/ColourTestSupport.h"
#include "colour/Dither.h"
#include "colour/NearestColour.h"
#include "colour/OctreeQuantiser.h"

using namespace pixmara;

namespace {

std::vector<RgbColour> randomPalette(std::mt19937& random, int size, int spread) {
    std::uniform_int_distribution<int> channel(0, spread);
    std::vector<RgbColour> palette;
    for (int i = 0; i < size; ++i)
        palette.push_back({uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))});
    return palette;
}

std::vector<uint8_t> mapped(const test::RgbPicture& picture, const std::vector<RgbColour>& palette,
                            DitherMethod method) {
    std::vector<uint8_t> indices(picture.pixels());
    mapToPalette(picture.rgb.data(), picture.width, picture.height, palette, method, indices.data());
    return indices;
}

const std::vector<RgbColour> kBlackWhite = {{0, 0, 0}, {255, 255, 255}};

}  // namespace

TEST(NearestColour, AgreesWithThePlainScan) {
    std::mt19937 random(7);
    // Small spreads give many equal distances and duplicate entries, where
    // the lowest index must win.
    for (const auto& [size, spread] : {std::pair{1, 255}, std::pair{2, 255}, std::pair{16, 255}, std::pair{256, 255},
                                       std::pair{256, 3}, std::pair{40, 1}, std::pair{256, 40}}) {
        SCOPED_TRACE(testing::Message() << size << " entries up to " << spread);
        const auto palette = randomPalette(random, size, spread);
        NearestColour nearest(palette);
        std::uniform_int_distribution<int> channel(0, 255);
        for (int k = 0; k < 3000; ++k) {
            const int r = channel(random), g = channel(random), b = channel(random);
            const uint8_t expected = nearestColourByScan(palette, r, g, b);
            ASSERT_EQ(nearest.find(uint8_t(r), uint8_t(g), uint8_t(b)), expected) << r << "," << g << "," << b;
            ASSERT_EQ(nearest.find(uint8_t(r), uint8_t(g), uint8_t(b)), expected) << "again";
        }
    }
}

TEST(NearestColour, TiesGoToTheLowestIndexAndSquaresDecide) {
    const std::vector<RgbColour> two = {{10, 0, 0}, {0, 10, 0}};
    EXPECT_EQ(NearestColour(two).find(5, 5, 0), 0);
    const std::vector<RgbColour> swapped = {{0, 10, 0}, {10, 0, 0}};
    EXPECT_EQ(NearestColour(swapped).find(5, 5, 0), 0);
    const std::vector<RgbColour> same = {{1, 2, 3}, {9, 9, 9}, {1, 2, 3}};
    EXPECT_EQ(NearestColour(same).find(1, 2, 3), 0);
    // Squares, not absolute sums: (6,6,0) is 72 away, (10,0,0) is 100 away,
    // although both are 12 away by absolute differences (and 10 for entry 1).
    const std::vector<RgbColour> squares = {{10, 0, 0}, {6, 6, 0}};
    EXPECT_EQ(NearestColour(squares).find(0, 0, 0), 1);
}

TEST(Dither, SerpentineErrorDiffusionByHand) {
    // A 2 x 2 grey of 100 on black and white, worked through by hand: the
    // second row runs right to left and receives the first row's errors.
    test::RgbPicture grey{2, 2, std::vector<uint8_t>(12, 100)};
    struct Case {
        DitherMethod method;
        std::vector<uint8_t> expected;
    };
    for (const Case& c : {Case{DitherMethod::None, {0, 0, 0, 0}}, Case{DitherMethod::TwoValue, {0, 1, 1, 0}},
                          Case{DitherMethod::FloydSteinberg, {0, 1, 1, 0}}}) {
        SCOPED_TRACE(int(c.method));
        EXPECT_EQ(mapped(grey, kBlackWhite, c.method), c.expected);
    }
    // Floyd-Steinberg by hand on a 3 x 2 picture of 60: row 0 gives
    // 0 (err 60), 60+26=86 -> 0 (err 86), 60+38=98 -> 0; row 1 from the
    // right gathers 3/16, 5/16 and 1/16 of those errors plus 7/16 ahead.
    test::RgbPicture dark{3, 2, std::vector<uint8_t>(18, 60)};
    EXPECT_EQ(mapped(dark, kBlackWhite, DitherMethod::FloydSteinberg), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0}));
}

TEST(Dither, GreyBecomesAMixOfBlackAndWhite) {
    test::RgbPicture grey{32, 32, std::vector<uint8_t>(32 * 32 * 3, 128)};
    for (DitherMethod method : {DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
        SCOPED_TRACE(int(method));
        const auto indices = mapped(grey, kBlackWhite, method);
        int white = 0;
        for (uint8_t i : indices) white += i;
        EXPECT_NEAR(double(white) / double(indices.size()), 128.0 / 255.0, 0.03);
    }
    const auto plain = mapped(grey, kBlackWhite, DitherMethod::None);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), 1), long(plain.size()));
}

TEST(Dither, ErrorsAreClampedToTheChannelRange) {
    // A white row over a black row, on black and mid grey. Clamped, each
    // white pixel passes on at most 255 - 128, and the black row below gets
    // some black pixels; unclamped, the errors along the white row pile up
    // and push the whole black row to grey.
    test::RgbPicture picture{16, 2, std::vector<uint8_t>(16 * 2 * 3, 0)};
    std::fill(picture.rgb.begin(), picture.rgb.begin() + 16 * 3, uint8_t(255));
    const std::vector<RgbColour> palette = {{0, 0, 0}, {128, 128, 128}};
    for (DitherMethod method : {DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
        SCOPED_TRACE(int(method));
        const auto indices = mapped(picture, palette, method);
        EXPECT_EQ(std::count(indices.begin(), indices.begin() + 16, 1), 16);
        EXPECT_GT(std::count(indices.begin() + 16, indices.end(), 0), 0);
    }
}

TEST(Dither, FloydSteinbergFollowsAGradientBetterThanNearestColour) {
    const auto picture = test::gradient(96, 64);
    const auto palette = quantisePalette(picture.rgb.data(), picture.pixels(), 16);
    ASSERT_LE(palette.size(), 16u);
    // The error as seen from a distance: each picture averaged over 5 x 5.
    std::vector<double> original(picture.rgb.begin(), picture.rgb.end());
    const auto seen = test::blurred(original, picture.width, picture.height, 2);
    auto errorOf = [&](DitherMethod method) {
        const auto indices = mapped(picture, palette, method);
        std::vector<double> shown(picture.pixels() * 3);
        for (size_t i = 0; i < picture.pixels(); ++i) {
            shown[i * 3] = palette[indices[i]].red;
            shown[i * 3 + 1] = palette[indices[i]].green;
            shown[i * 3 + 2] = palette[indices[i]].blue;
        }
        const auto blurredShown = test::blurred(shown, picture.width, picture.height, 2);
        double sum = 0;
        for (size_t i = 0; i < seen.size(); ++i) sum += std::abs(blurredShown[i] - seen[i]);
        return sum / double(seen.size());
    };
    const double nearest = errorOf(DitherMethod::None);
    const double fs = errorOf(DitherMethod::FloydSteinberg);
    const double two = errorOf(DitherMethod::TwoValue);
    EXPECT_LT(fs, nearest * 0.7) << "nearest " << nearest << ", Floyd-Steinberg " << fs;
    EXPECT_LT(two, nearest) << "nearest " << nearest << ", two-value " << two;
}

TEST(Dither, TheWholeErrorIsPassedOn) {
    // Greys 100, 102 ... 130 below a white row: each white pixel leaves an
    // error of at least 125, and half (two-value) or 5/16 of it
    // (Floyd-Steinberg) lands below, so every pixel of the 110 row shows the
    // brightest grey. An error cut short near the palette spacing would
    // leave that row near 110.
    std::vector<RgbColour> greys;
    for (int v = 100; v <= 130; v += 2) greys.push_back({uint8_t(v), uint8_t(v), uint8_t(v)});
    test::RgbPicture picture{16, 2, std::vector<uint8_t>(16 * 2 * 3, 110)};
    std::fill(picture.rgb.begin(), picture.rgb.begin() + 16 * 3, uint8_t(255));
    for (DitherMethod method : {DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
        SCOPED_TRACE(int(method));
        const auto indices = mapped(picture, greys, method);
        for (int x = 0; x < 16; ++x) EXPECT_EQ(greys[indices[size_t(16 + x)]].red, 130) << x;
    }
}
