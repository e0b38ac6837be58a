// The colour adjustments: their arithmetic on true-colour pixels and on the
// 256 entries of palette images.

#include <gtest/gtest.h>

#include "process/AdjustAutoBrightness.h"
#include "process/AdjustChannels.h"
#include "process/AdjustColourBalance.h"
#include "process/AdjustContrast.h"
#include "process/AdjustGamma.h"
#include "process/AdjustIntensity.h"
#include "process/LiveAdjustment.h"
#include "process/ProcessOperations.h"
#include "process/ProcessTestSupport.h"

namespace pixmara {
namespace {

using test::Rgb;

// Negative maps each channel c to 255 - c. On a palette image, the test expects the index data
// untouched and each palette entry inverted.
TEST(AdjustChannels, NegativeTwiceRestoresAndPaletteImagesKeepTheirIndices) {
    COXDIB photo = test::texturedImage(37, 11);
    const COXDIB before = photo;
    adjustChannels(photo, photo, ChannelAdjustment::Negative);
    EXPECT_EQ(test::pixelAt(photo, 5, 3), (Rgb{255 - test::pixelAt(before, 5, 3).r, 255 - test::pixelAt(before, 5, 3).g,
                                              255 - test::pixelAt(before, 5, 3).b}));
    adjustChannels(photo, photo, ChannelAdjustment::Negative);
    EXPECT_TRUE(test::sameBlock(photo, before));

    COXDIB indexed = test::paletteImage(9, 5);
    const COXDIB original = indexed;
    adjustChannels(indexed, indexed, ChannelAdjustment::Negative);
    EXPECT_TRUE(test::samePixels(indexed, original));  // only the entries change
    for (int i : {0, 15, 16, 200, 255}) {
        const uint32_t c = original.GetPaletteEntry(i);
        EXPECT_EQ(indexed.GetPaletteEntry(i),
                  makeColour(255 - colourRed(c), 255 - colourGreen(c), 255 - colourBlue(c)))
            << i;
    }
}

// Black and white truncates the channel mean: (10 + 20 + 31) / 3 = 61 / 3 = 20.
TEST(AdjustChannels, BlackAndWhiteIsTheIntegerMeanForEverySum) {
    const COXDIB single = test::flatImage(1, 1, {10, 20, 31});
    COXDIB grey = single;
    adjustChannels(grey, grey, ChannelAdjustment::BlackAndWhite);
    EXPECT_EQ(test::pixelAt(grey, 0, 0), (Rgb{20, 20, 20}));

    // Every channel sum 0..765 once.
    COXDIB sums = test::trueColourImage(766, 1, [](int s, int) {
        // The three channels add up to s for every column. For example, s = 600 gives (255, 255,
        // 90), which the next loop expects to become grey 200.
        return Rgb{std::min(s, 255), std::clamp(s - 255, 0, 255), std::max(s - 510, 0)};
    });
    adjustChannels(sums, sums, ChannelAdjustment::BlackAndWhite);
    for (int s = 0; s < 766; ++s) ASSERT_EQ(test::pixelAt(sums, s, 0), (Rgb{s / 3, s / 3, s / 3})) << s;
}

// Each swap is checked on a true-colour pixel and on palette entry 7 with the same expected
// channel order.
TEST(AdjustChannels, SwapsExchangeTheNamedChannels) {
    const struct {
        ChannelAdjustment kind;
        Rgb expected;
    } cases[] = {
        {ChannelAdjustment::SwapRedGreen, {2, 1, 3}},
        {ChannelAdjustment::SwapRedBlue, {3, 2, 1}},
        {ChannelAdjustment::SwapGreenBlue, {1, 3, 2}},
    };
    for (const auto& c : cases) {
        COXDIB image = test::flatImage(5, 2, {1, 2, 3});
        adjustChannels(image, image, c.kind);
        EXPECT_EQ(test::pixelAt(image, 4, 1), c.expected);
        COXDIB indexed = test::paletteImage(2, 2);
        indexed.SetPaletteEntry(7, makeColour(1, 2, 3));
        adjustChannels(indexed, indexed, c.kind);
        EXPECT_EQ(indexed.GetPaletteEntry(7), makeColour(uint8_t(c.expected.r), uint8_t(c.expected.g),
                                                         uint8_t(c.expected.b)));
    }
}

// An offset v shifts a channel by trunc(v * 255 / 100) and the result saturates. For example, 50
// gives 127, and 200 + 127 = 327 clamps to 255.
TEST(AdjustColourBalance, OffsetsSaturateAndTheLockMovesTheOthersClamped) {
    const struct {
        ColourBalance values;
        Rgb in, out;
    } cases[] = {
        {{100, 0, 0}, {0, 50, 60}, {255, 50, 60}},
        {{-100, 0, 0}, {255, 50, 60}, {0, 50, 60}},
        {{0, 10, -10}, {100, 100, 100}, {100, 125, 75}},   // trunc(10 * 255 / 100) = 25
        {{1, -1, 0}, {100, 100, 100}, {102, 98, 100}},     // trunc(2.55) = 2, trunc(-2.55) = -2
        {{0, 50, 0}, {100, 200, 100}, {100, 255, 100}},
    };
    for (const auto& c : cases) {
        COXDIB image = test::flatImage(3, 3, c.in);
        adjustColourBalance(image, image, c.values);
        EXPECT_EQ(test::pixelAt(image, 1, 1), c.out);
    }
    // Moving red from 0 to 30 shifts the others by the same +30: green 90 + 30 = 120 clamps to
    // 100, and blue -20 + 30 = 10.
    const ColourBalance moved = moveLockedSlider({0, 90, -20}, 0, 30);
    EXPECT_EQ(moved.red, 30);
    EXPECT_EQ(moved.green, 100);
    EXPECT_EQ(moved.blue, 10);
    // Moving blue from 20 to -10 is a shift of -30: red -95 - 30 = -125 clamps to -100, and green
    // 0 - 30 = -30.
    const ColourBalance down = moveLockedSlider({-95, 0, 20}, 2, -10);
    EXPECT_EQ(down.red, -100);
    EXPECT_EQ(down.green, -30);
    EXPECT_EQ(down.blue, -10);
}

// Each case is applied in place to a textured true-colour image. Only cases marked paletteToo are
// also run on a palette image; both gamma values are checked on true colour alone.
TEST(AdjustValues, NeutralValuesChangeNothing) {
    const struct {
        const char* name;
        std::function<void(const COXDIB&, COXDIB&)> apply;
        bool paletteToo;
    } cases[] = {
        {"contrast 0", [](const COXDIB& s, COXDIB& t) { adjustContrast(s, t, 0); }, true},
        {"intensity 0", [](const COXDIB& s, COXDIB& t) { adjustIntensity(s, t, 0); }, true},
        {"gamma 0", [](const COXDIB& s, COXDIB& t) { adjustGamma(s, t, 0); }, false},
        {"gamma -100", [](const COXDIB& s, COXDIB& t) { adjustGamma(s, t, -100); }, false},
        {"balance 0", [](const COXDIB& s, COXDIB& t) { adjustColourBalance(s, t, {}); }, true},
    };
    for (const auto& c : cases) {
        COXDIB photo = test::texturedImage(31, 9);
        const COXDIB before = photo;
        c.apply(photo, photo);
        EXPECT_TRUE(test::sameBlock(photo, before)) << c.name;
        if (!c.paletteToo) continue;
        COXDIB indexed = test::paletteImage(4, 4);
        const COXDIB original = indexed;
        c.apply(indexed, indexed);
        EXPECT_TRUE(test::sameBlock(indexed, original)) << c.name;
    }
}

TEST(AdjustContrast, CurveEndsAndPaletteScaling) {
    // Full contrast thresholds at the middle; none squeezes to 127..128.
    const auto hard = contrastCurve(100);
    EXPECT_EQ(hard[0], 0);
    // Value 128 is not checked; the full-contrast threshold only needs 127 to go to 0 and 129 to
    // go to 255.
    EXPECT_EQ(hard[127], 0);
    EXPECT_EQ(hard[129], 255);
    EXPECT_EQ(hard[255], 255);
    const auto flat = contrastCurve(-100);
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(flat[size_t(i)] == 127 || flat[size_t(i)] == 128) << i;
    // Half contrast: P0 = (63.5, 0), P1 = (95.75, 32); the curve
    // rises monotonically and passes (128, 128).
    const auto half = contrastCurve(50);
    EXPECT_EQ(half[63], 0);
    EXPECT_EQ(half[65], 1);  // (65 - 63) * 32 / 32.25
    EXPECT_EQ(half[128], 128);
    EXPECT_EQ(half[192], 255);
    for (int i = 1; i < 256; ++i) ASSERT_GE(half[size_t(i)], half[size_t(i - 1)]) << i;

    // Palette: mean of the greys of the 256 entries, here all (60,60,60)
    // and (200,200,200) half and half: m = 130. Value 50 gives k = 1.5.
    COXDIB indexed;
    indexed.Create(8, 2, 2);
    for (int i = 0; i < 256; ++i) indexed.SetPaletteEntry(i, i < 128 ? makeColour(60, 60, 60) : makeColour(200, 200, 200));
    adjustContrast(indexed, indexed, 50);
    EXPECT_EQ(indexed.GetPaletteEntry(0), makeColour(30, 30, 30));       // (2 - 1.5) * 60
    EXPECT_EQ(indexed.GetPaletteEntry(255), makeColour(255, 255, 255));  // 1.5 * 200, clamped
    for (int i = 0; i < 256; ++i) indexed.SetPaletteEntry(i, makeColour(60, 200, 10));
    adjustContrast(indexed, indexed, -50);  // k = 0.5 below 1: every channel halves
    // With k = 0.5 every channel is multiplied by 0.5: 60 gives 30, 200 gives 100 and 10 gives 5.
    EXPECT_EQ(indexed.GetPaletteEntry(9), makeColour(30, 100, 5));
}

TEST(AdjustIntensity, FactorsAndGrey) {
    EXPECT_FLOAT_EQ(intensityFactor(100), 3.5f);
    EXPECT_FLOAT_EQ(intensityFactor(-100), 0.0f);
    // The grey is the channel mean: (30 + 60 + 120) / 3 = 70.
    COXDIB image = test::flatImage(2, 2, {30, 60, 120});  // grey 70
    COXDIB grey = image;
    // Factor 0 collapses every channel onto the grey, which gives (70, 70, 70).
    adjustIntensity(image, grey, -100);
    EXPECT_EQ(test::pixelAt(grey, 1, 1), (Rgb{70, 70, 70}));
    adjustIntensity(image, image, 40);  // k = 2: 70 + (c - 70) * 2
    // With k = 2 the values are 70 - 80 = -10, clamped to 0; 70 - 20 = 50; and 70 + 100 = 170.
    EXPECT_EQ(test::pixelAt(image, 0, 0), (Rgb{0, 50, 170}));
    adjustIntensity(test::flatImage(1, 1, {30, 60, 120}), image, -50);  // k = 0.5, truncated toward zero
    // With k = 0.5 the values are 70 - 20 = 50, 70 - 5 = 65 and 70 + 25 = 95.
    EXPECT_EQ(test::pixelAt(image, 0, 0), (Rgb{50, 65, 95}));
}

TEST(AdjustGamma, TableFollowsThePower) {
    const auto table = gammaTable(50);  // gamma 1.5, exponent 2/3
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[64], 101);  // 0.25^(2/3) * 256 = 101.59
    EXPECT_EQ(table[255], 255);  // 255.33
    const auto darker = gammaTable(-50);  // gamma 0.5, exponent 2
    // With exponent 2, (128 / 256)^2 * 256 = 0.25 * 256 = 64.
    EXPECT_EQ(darker[128], 64);
}

TEST(AdjustAutoBrightness, EqualisesTheLumaHistogram) {
    // Lumas 0 and 255 only: nothing is counted, nothing moves.
    COXDIB extremes = test::trueColourImage(6, 2, [](int x, int) { return x % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
    const COXDIB before = extremes;
    autoCorrectBrightness(extremes);
    EXPECT_TRUE(test::sameBlock(extremes, before));

    // Four greys 10, 20, 30, 40 become 63, 127, 191, 255; black stays.
    const int greys[] = {10, 20, 30, 40, 0};
    COXDIB image = test::trueColourImage(5, 1, [&](int x, int) { return Rgb{greys[x], greys[x], greys[x]}; });
    autoCorrectBrightness(image);
    // Four counted greys equalise to 255 * 1/4, 2/4, 3/4 and 4/4, truncated to 63, 127, 191 and
    // 255. Black is excluded from the count and stays 0.
    const int expected[] = {63, 127, 191, 255, 0};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(test::pixelAt(image, x, 0), (Rgb{expected[x], expected[x], expected[x]}));

    // The shift applies to all three channels of a coloured pixel.
    COXDIB coloured = test::trueColourImage(2, 1, [](int x, int) { return x ? Rgb{100, 50, 10} : Rgb{200, 200, 200}; });
    autoCorrectBrightness(coloured);  // lumas 60 and 200 -> 127 and 255
    EXPECT_EQ(test::pixelAt(coloured, 0, 0), (Rgb{255, 255, 255}));
    // The luma shift for this pixel is 127 - 60 = +67, added to each channel: 100 gives 167, 50
    // gives 117 and 10 gives 77. The white pixel's shift of +55 takes 200 to 255.
    EXPECT_EQ(test::pixelAt(coloured, 1, 0), (Rgb{167, 117, 77}));
}

// The second balance value must match a single direct application of {20, 0, 0} to the original,
// not {20, 0, 0} stacked on {40, 0, 0}. After the contrast and gamma moves, restore must give back
// the exact original.
TEST(LiveAdjustment, RecomputesFromTheBackupAndRestoresExactly) {
    COXDIB photo = test::texturedImage(23, 7);
    const COXDIB before = photo;
    LiveAdjustment live(photo);
    live.colourBalance({40, 0, 0});
    live.colourBalance({20, 0, 0});
    COXDIB direct = before;
    adjustColourBalance(before, direct, {20, 0, 0});
    EXPECT_TRUE(test::samePixels(photo, direct));  // slider moves never accumulate
    live.apply(ProcessOp::Contrast, 70);
    live.apply(ProcessOp::Gamma, -30);
    live.restore();
    EXPECT_TRUE(test::sameBlock(photo, before));
}

// Each table row must be found both by its name and by its op, and must run with every value at
// its maximum. The image must stay 8 pixels wide and 24-bit.
TEST(ProcessOperations, EveryNameIsFoundAndRunsOnAnImage) {
    platform::LcgRandom random(3);
    for (const ProcessOperation& row : processOperations()) {
        ASSERT_EQ(findProcessOperation(row.name), &row);
        EXPECT_EQ(&processOperation(row.op), &row);
        COXDIB image = test::texturedImage(8, 6);
        const std::vector<int> values(size_t(row.valueCount), row.maximum);
        applyProcessOperation(row.op, image, values, random);
        EXPECT_EQ(image.Width(), 8) << row.name;
        EXPECT_EQ(image.GetBitCount(), 24) << row.name;
    }
    // A name that is not in the table yields null.
    EXPECT_EQ(findProcessOperation("sharpen-more"), nullptr);
}

}  // namespace
}  // namespace pixmara
