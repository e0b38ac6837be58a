// The compiled image: exact single-precision arithmetic, the cases of the
// bottom layer, transparent colours and the alpha step, on both kernels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "layers/BlendArithmetic.h"
#include "layers/Compositing.h"
#include "layers/CompositingReference.h"
#include "layers/LayerOperations.h"
#include "LayerTestSupport.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// The arithmetic written out once more, independently of the code under test.
int floatBlend(int o, int l, int opacity) { return o + (int)((float)(l - o) * (opacity * 0.01f)); }
// The alpha a in 0..255 is scaled by the float constant for 1/255, which mixes o toward the base
// b, and the result is truncated toward zero. For example, o=255, a=128, b=0 gives 128, the value
// the alpha-step test checks.
int floatAlpha(int o, int a, int b) { return (int)(b + (a * 0.003921569f) * (o - b)); }

using compositing::KernelSet;

// Every test runs once per kernel set this processor has.
class EveryKernel : public test::EachKernelTest {};

}  // namespace

// deltas(opacity) is indexed by the difference l - o offset by 255, so indices 0..510 cover
// differences -255..255. For example, o=0, l=200 at 50 % reads index 455, which must hold 100.
TEST(OpacityTables, EveryDifferenceAtEveryOpacityMatchesTheFloatFormula) {
    const auto& tables = OpacityTables::instance();
    for (int opacity = 0; opacity <= 100; ++opacity) {
        const int16_t* delta = tables.deltas(opacity);
        for (int o = 0; o < 256; ++o)
            for (int l = 0; l < 256; ++l)
                ASSERT_EQ(o + delta[l - o + 255], floatBlend(o, l, opacity)) << opacity << " " << o << " " << l;
    }
}

// multiplier(opacity) is -1 where no 16-bit fixed-point factor works. Where a factor exists, the
// sign is taken off before the shift and put back after it, so the result truncates toward zero
// for negative differences too, as the float cast does.
TEST(OpacityTables, TheSixteenBitMultiplierWhereGivenReproducesEveryChange) {
    const auto& tables = OpacityTables::instance();
    int withMultiplier = 0;
    for (int opacity = 0; opacity <= 100; ++opacity) {
        const int m = tables.multiplier(opacity);
        if (m < 0) continue;
        ++withMultiplier;
        ASSERT_LE(m, 65535);
        for (int d = -255; d <= 255; ++d) {
            const int magnitude = (std::abs(d) * m) >> 16;
            ASSERT_EQ(d < 0 ? -magnitude : magnitude, (int)((float)d * (opacity * 0.01f))) << opacity << " " << d;
        }
    }
    // More than half of the 101 opacities must have a multiplier.
    EXPECT_GT(withMultiplier, 50);
    EXPECT_EQ(tables.multiplier(18), -1) << "9 = 50 * 0.18f only after rounding; no multiplier gives that";
}

TEST(OpacityTables, AlphaOf255LeavesEveryChannelAlone) {
    // The portable kernel skips fully opaque alpha; this is why that is exact.
    for (int b = 0; b < 256; ++b)
        for (int o = 0; o < 256; ++o) ASSERT_EQ(floatAlpha(o, 255, b), o);
}

TEST_P(EveryKernel, EveryChannelPairAtEveryOpacityMatchesTheFloatFormula) {
    // Bottom pixel (x, y) is (r = x+y, g = y, b = x); the top pixel is
    // (r = 255-x, g = x, b = y), never black, so black is a safe key.
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 256, 256, {0, 0, 0});
    // Entry 7 is black, and the top layer's transparent index is 7. Black never occurs in the top
    // layer, so no pixel is a hole.
    doc.trueColourTable[7] = makeColour(0, 0, 0);
    frame.layers.push_back(makeLayer(256, 256, {0, 0, 0}));
    frame.layers.push_back(makeLayer(256, 256, {0, 0, 0}, 100, 7));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The red channel wraps with & 255 because x+y reaches 510. Across the three channels,
            // every (bottom, top) value pair occurs.
            setPixel(frame.layers[0].image, x, y, {(x + y) & 255, y, x});
            setPixel(frame.layers[1].image, x, y, {255 - x, x, y});
        }
    // Each of the 101 opacities rebuilds the compiled image from the layers. The last argument
    // enables the alpha step, but this frame has no alpha channel.
    for (int opacity = 0; opacity <= 100; ++opacity) {
        frame.layers[1].opacity = opacity;
        BuildCompiledImage(doc, frame, frame.image, true);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const Rgb got = pixelAt(frame.image, x, y);
                const Rgb want = {floatBlend((x + y) & 255, 255 - x, opacity), floatBlend(y, x, opacity),
                                  floatBlend(x, y, opacity)};
                ASSERT_EQ(got, want) << "opacity " << opacity << " at " << x << "," << y;
            }
    }
}

// One layer at 100 % has transparent index 9, and table entry 9 is the base colour that the alpha
// mixes toward. Every row has its own alpha level, so all 256 levels meet every channel value.
TEST_P(EveryKernel, EveryAlphaOverEveryChannelWithEveryBaseMatchesTheFloatFormula) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 256, 256, {0, 0, 0});
    frame.layers.push_back(makeLayer(256, 256, {0, 0, 0}, 100, 9));
    // The channel is created filled with 255, and the loop below then sets each row to its own y.
    giveAlpha(frame, 255);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            setPixel(frame.layers[0].image, x, y, {x, 255 - x, x ^ 0x5A});
            frame.alpha->Row(y)[x] = uint8_t(y);
        }
    for (int b = 0; b < 256; ++b) {
        // The three base channels vary at different rates, so each channel is tested against many
        // bases over the 256 rebuilds.
        const int base[3] = {b, (b * 7) & 255, 255 - b};
        doc.trueColourTable[9] = makeColour(uint8_t(base[0]), uint8_t(base[1]), uint8_t(base[2]));
        BuildCompiledImage(doc, frame, frame.image, true);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const Rgb want = {floatAlpha(x, y, base[0]), floatAlpha(255 - x, y, base[1]),
                                  floatAlpha(x ^ 0x5A, y, base[2])};
                ASSERT_EQ(pixelAt(frame.image, x, y), want) << "base " << b << " at " << x << "," << y;
            }
    }
}

TEST_P(EveryKernel, SmallCasesOfTheLayerArithmetic) {
    struct Case {
        const char* what;
        Rgb bottom, top;
        int opacity;
        Rgb key;  // the top layer's transparent colour
        Rgb want;
    };
    // Worked cases: at 50 % the red goes from 0 toward 200 and gives 100, and the blue goes from
    // 100 toward 0 and gives 50. At 33 %, 100 + (int)(-33.0...) truncates toward zero to 67. The
    // transparent colour is a hole only when all three channels match it.
    const Case cases[] = {
        {"half way", {0, 0, 100}, {200, 0, 0}, 50, {255, 255, 255}, {100, 0, 50}},
        {"transparent colour at 100 % is a hole", {10, 20, 30}, {1, 2, 3}, 100, {1, 2, 3}, {10, 20, 30}},
        {"transparent colour at 50 % is a hole", {10, 20, 30}, {1, 2, 3}, 50, {1, 2, 3}, {10, 20, 30}},
        {"two equal channels are not the colour", {10, 20, 30}, {1, 2, 4}, 100, {1, 2, 3}, {1, 2, 4}},
        {"100 % copies", {10, 20, 30}, {200, 100, 0}, 100, {255, 255, 255}, {200, 100, 0}},
        {"0 % changes nothing", {10, 20, 30}, {200, 100, 0}, 0, {255, 255, 255}, {10, 20, 30}},
        {"opacity above 100 counts as 100", {10, 20, 30}, {200, 100, 0}, 250, {255, 255, 255}, {200, 100, 0}},
        {"negative opacity counts as 0", {10, 20, 30}, {200, 100, 0}, -5, {255, 255, 255}, {10, 20, 30}},
        {"truncation toward zero going down", {100, 100, 100}, {0, 0, 0}, 33, {255, 255, 255}, {67, 67, 67}},
    };
    // A transparent index outside the table (a file may hold -1) makes no holes.
    {
        CAnimDoc doc;
        AnimFrame& frame = addTrueColourFrame(doc, 19, 3, {0, 0, 0});
        frame.layers.push_back(makeLayer(19, 3, {1, 2, 3}));
        // A top layer with transparent index -1 has no transparent colour, so the white covers
        // everything.
        frame.layers.push_back(makeLayer(19, 3, {255, 255, 255}, 100, -1));
        giveAlpha(frame, 0);
        // The bottom layer's index 300 is past the end of the table.
        frame.layers[0].transparentIndex = 300;
        // With the alpha step off, the white top layer shows even though the alpha is 0.
        BuildCompiledImage(doc, frame, frame.image, false);
        EXPECT_EQ(pixelAt(frame.image, 18, 0), (Rgb{255, 255, 255})) << "no transparent colour";
        // With the top layer hidden and alpha 0 everywhere, each pixel is the base colour. Index
        // 300 gives white, not the bottom's {1, 2, 3}.
        frame.layers[1].visible = false;
        BuildCompiledImage(doc, frame, frame.image, true);
        EXPECT_EQ(pixelAt(frame.image, 18, 0), (Rgb{255, 255, 255})) << "the base stays white";
    }
    for (const Case& c : cases) {
        CAnimDoc doc;
        // 19 pixels wide so both the vector body and the tail run.
        AnimFrame& frame = addTrueColourFrame(doc, 19, 3, {0, 0, 0});
        // Each case's key goes into entry 3, and the top layer uses index 3.
        doc.trueColourTable[3] = makeColour(uint8_t(c.key[0]), uint8_t(c.key[1]), uint8_t(c.key[2]));
        frame.layers.push_back(makeLayer(19, 3, c.bottom));
        frame.layers.push_back(makeLayer(19, 3, c.top, c.opacity, 3));
        BuildCompiledImage(doc, frame, frame.image, true);
        // The samples come from both ends and the middle of the last row.
        for (int x : {0, 7, 8, 18}) EXPECT_EQ(pixelAt(frame.image, x, 2), c.want) << c.what << " at x " << x;
    }
}

// The lowest visible layer is copied as it is: its 0 % opacity is ignored, and pixels in its own
// transparent colour {9, 9, 9} stay. Layer 0 is hidden, so it does not count as the bottom.
TEST_P(EveryKernel, BottomVisibleLayerIsCopiedWholeEvenAtOpacityZeroAndWithItsTransparentColour) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 10, 2, {0, 0, 0});
    doc.trueColourTable[4] = makeColour(9, 9, 9);
    frame.layers.push_back(makeLayer(10, 2, {50, 50, 50}, 100, 0, false));  // hidden: not the bottom
    frame.layers.push_back(makeLayer(10, 2, {9, 9, 9}, 0, 4));              // the bottom visible layer
    setPixel(frame.layers[1].image, 3, 1, {200, 10, 20});
    BuildCompiledImage(doc, frame, frame.image, true);
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{9, 9, 9}));
    EXPECT_EQ(pixelAt(frame.image, 3, 1), (Rgb{200, 10, 20}));
}

TEST_P(EveryKernel, AlphaStepAndItsNoVisibleLayerCases) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 12, 2, {7, 7, 7});
    doc.trueColourTable[1] = makeColour(0, 0, 0);
    frame.layers.push_back(makeLayer(12, 2, {255, 255, 255}, 100, 1));
    // The alpha is 128 everywhere except (11, 1), which is set to 0.
    giveAlpha(frame, 128);
    frame.alpha->Row(1)[11] = 0;

    BuildCompiledImage(doc, frame, frame.image, true);
    // White mixed with alpha 128 toward the black base of entry 1 gives 128 in each channel.
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{128, 128, 128})) << "alpha 128 over white, black base";
    EXPECT_EQ(pixelAt(frame.image, 11, 1), (Rgb{0, 0, 0})) << "alpha 0 shows the base colour";

    BuildCompiledImage(doc, frame, frame.image, false);
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{255, 255, 255})) << "without the alpha step";

    // With alphaShown false, the alpha step is skipped even though the call asks for it.
    frame.alphaShown = false;
    BuildCompiledImage(doc, frame, frame.image, true);
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{255, 255, 255})) << "hidden alpha is not applied";

    // No visible layer, hidden alpha: the last compiled image stays as it was.
    frame.layers[0].visible = false;
    // This pixel is written straight into the compiled image, so a later check shows whether the
    // build overwrote it.
    setPixel(frame.image, 5, 0, {1, 2, 3});
    BuildCompiledImage(doc, frame, frame.image, true);
    EXPECT_EQ(pixelAt(frame.image, 5, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(pixelAt(frame.image, 0, 0), (Rgb{255, 255, 255}));

    // No visible layer, shown alpha: the alpha channel as greys.
    frame.alphaShown = true;
    // With no visible layer and the alpha shown, each pixel repeats its alpha value in all three
    // channels.
    BuildCompiledImage(doc, frame, frame.image, true);
    EXPECT_EQ(pixelAt(frame.image, 5, 0), (Rgb{128, 128, 128}));
    EXPECT_EQ(pixelAt(frame.image, 11, 1), (Rgb{0, 0, 0}));
}

// The fixed seed makes the random layers repeat between runs. buildCompiledImageReference is the
// plain float loop that the kernel output must match pixel for pixel.
TEST_P(EveryKernel, ManyLayersOfAnOddWidthMatchThePlainFloatLoop) {
    std::mt19937 random(1234);
    CAnimDoc doc;
    const int w = 37, h = 11;
    AnimFrame& frame = addTrueColourFrame(doc, w, h, {0, 0, 0});
    // The opacities include 0, 1, 99 and 100, plus 18, which has no 16-bit multiplier.
    const int opacities[] = {100, 73, 50, 100, 18, 0, 99, 1};
    for (int i = 0; i < 8; ++i) {
        frame.layers.push_back(makeLayer(w, h, {0, 0, 0}, opacities[i], i + 20));
        // A narrow palette of values, so the transparent colour occurs often.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                setPixel(frame.layers.back().image, x, y,
                         {int(random() % 4) * 85, int(random() % 4) * 85, int(random() % 4) * 85});
        // The keys use channel values 0, 85, 170 and 255, the same four levels the pixels take, so
        // a pixel matches its layer's key about once in 64.
        doc.trueColourTable[size_t(i + 20)] = makeColour(85, 170, uint8_t(i % 2 ? 0 : 255));
    }
    // A hidden layer in the middle of the stack must be skipped.
    frame.layers[3].visible = false;
    giveAlpha(frame, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.alpha->Row(y)[x] = uint8_t(random());

    COXDIB want;
    buildCompiledImageReference(doc, frame, want, true);
    BuildCompiledImage(doc, frame, frame.image, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(pixelAt(frame.image, x, y), pixelAt(want, x, y)) << x << "," << y;
}

TEST_P(EveryKernel, AFrameTallerThanOneBandMatchesThePlainFloatLoop) {
    // The vector kernels work in bands of rows; 1030 pixels wide gives bands
    // of 63 rows, so 150 rows end in a short band, and 1030 leaves a tail.
    std::mt19937 random(99);
    CAnimDoc doc;
    const int w = 1030, h = 150;
    AnimFrame& frame = addTrueColourFrame(doc, w, h, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        // The opacities are 100, 70 and 40, and all three layers use transparent index 1.
        frame.layers.push_back(makeLayer(w, h, {0, 0, 0}, 100 - 30 * i, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                setPixel(frame.layers.back().image, x, y, {int(random() % 256), int(random() % 2), 0});
    }
    giveAlpha(frame, 0);
    // With 63-row bands, the 150 rows split into 63 + 63 + 24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame.alpha->Row(y)[x] = uint8_t(random());
    COXDIB want;
    buildCompiledImageReference(doc, frame, want, true);
    BuildCompiledImage(doc, frame, frame.image, true);
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(std::memcmp(frame.image.Row(y), want.Row(y), size_t(w) * 3), 0) << "row " << y;
}

// Layers of other sizes blend only where they overlap the frame. At (8, 2), the 9x3 layer's 90 is
// blended toward the red layer at 50 %: 90 + 55 = 145 in red, and 90 - 45 = 45 in green and blue.
// At (9, 3), outside the 9x3 layer, the bottom's 10 becomes 10 + 95 = 105 in red and 10 - 5 = 5 in
// the others.
TEST_P(EveryKernel, LayersOfAnotherSizeComposeWhereTheyOverlap) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 20, 6, {0, 0, 0});
    frame.layers.push_back(makeLayer(20, 6, {10, 10, 10}));
    frame.layers.push_back(makeLayer(9, 3, {90, 90, 90}, 100, 1));
    frame.layers.push_back(makeLayer(40, 10, {200, 0, 0}, 50, 1));
    frame.layers.push_back(Layer{});  // an empty image is skipped
    giveAlpha(frame, 255);
    // The alpha channel shrinks to 5x2, and its 255 changes nothing where it covers.
    frame.alpha->ResizeTo(5, 2);
    BuildCompiledImage(doc, frame, frame.image, true);
    // The compiled image keeps the frame's width, not the 40-pixel width of the largest layer.
    EXPECT_EQ(frame.image.Width(), 20);
    EXPECT_EQ(pixelAt(frame.image, 8, 2), (Rgb{145, 45, 45}));
    EXPECT_EQ(pixelAt(frame.image, 9, 3), (Rgb{105, 5, 5}));
}

// The target here is the top layer's own image. The result is the 50 % blend of the two layers'
// original pixels: red 0 toward 200 gives 100, and blue 100 toward 0 gives 50.
TEST_P(EveryKernel, BuildingIntoALayerImageReadsTheLayersFirst) {
    CAnimDoc doc;
    AnimFrame& frame = addTrueColourFrame(doc, 9, 2, {0, 0, 0});
    frame.layers.push_back(makeLayer(9, 2, {0, 0, 100}));
    frame.layers.push_back(makeLayer(9, 2, {200, 0, 0}, 50, 0));
    BuildCompiledImage(doc, frame, frame.layers[1].image, true);
    EXPECT_EQ(pixelAt(frame.layers[1].image, 4, 1), (Rgb{100, 0, 50}));
}

// kernelName turns each kernel set into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Kernels, EveryKernel,
                         ::testing::Values(KernelSet::Portable, KernelSet::Avx2, KernelSet::Avx512), test::kernelName);
