/*
 * Tests the depth-conversion layer without any dialogs. depthChangeFor classifies each pair of
 * depths, and convertImageDepth carries out that change on a COXDIB. mapImageToPalette maps true
 * colour onto a given palette, and convertFrameDepth applies a conversion to an AnimFrame. Palette
 * entries above the count a result uses are checked against DefaultPalette through defaultEntry.
 */
#include <gtest/gtest.h>

#include <set>

#include "colour/ColourTestSupport.h"
#include "colour/DepthConversionTable.h"
#include "image/DefaultPalette.h"

using namespace pixmara;

namespace {

// An 8-bit image with every palette entry distinct and pixels cycling
// through indices 0 .. used-1.
COXDIB paletteImage(int width, int height, int used) {
    COXDIB image;
    EXPECT_TRUE(image.Create(8, width, height));
    // Red rises and green falls with i, so no two of the 256 entries are equal.
    for (int i = 0; i < 256; ++i) image.SetPaletteEntry(i, makeColour(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Row(y)[x] = uint8_t((x + y * width) % used);
    return image;
}

// Fills a 24-bit image of the picture's size from its packed RGB bytes.
COXDIB trueColourImage(const test::RgbPicture& picture) {
    COXDIB image;
    EXPECT_TRUE(image.Create(24, picture.width, picture.height));
    storePackedRgb(picture.rgb.data(), image);
    return image;
}

uint32_t defaultEntry(int i) {
    // With blue in the low byte, bits 16 to 23 give red and bits 8 to 15 give green.
    const uint32_t word = DefaultPalette()[size_t(i)];  // low byte blue
    return makeColour(uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word));
}

std::set<int> indicesUsed(const COXDIB& image) {
    std::set<int> used;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) used.insert(image.Row(y)[x]);
    return used;
}

}  // namespace

// Rows are source depths and columns are targets, in the order 24, 8, 4, 1. Going from true colour
// reduces, going to true colour expands, a smaller palette going to a larger one keeps its
// indices, and the reverse goes through RGB. An unsupported depth such as 16 gives None.
TEST(DepthConversionTable, EveryPairOfDepths) {
    using enum DepthChange;
    const int depths[4] = {24, 8, 4, 1};
    const DepthChange expected[4][4] = {
        {None, Reduce, Reduce, Reduce},
        {Expand, None, ReduceViaRgb, ReduceViaRgb},
        {Expand, KeepIndices, None, ReduceViaRgb},
        {Expand, KeepIndices, KeepIndices, None},
    };
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to)
            EXPECT_EQ(depthChangeFor(depths[from], depths[to]), expected[from][to])
                << depths[from] << " -> " << depths[to];
    EXPECT_EQ(depthChangeFor(16, 8), None);
}

// Every case yields an 8-bit buffer with identical index bytes. Entries below copied come from the
// source and the rest are defaults. 1 to 4 copies 16 entries, while 1 to 8 copies all 256.
TEST(DepthConversionTable, KeepIndicesCopiesTheOldEntries) {
    struct Case {
        int from, to, copied;
    };
    for (const Case c : {Case{1, 8, 256}, Case{1, 4, 16}, Case{4, 8, 256}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const COXDIB source = paletteImage(9, 5, c.from == 1 ? 2 : 16);
        COXDIB result;
        ASSERT_TRUE(convertImageDepth(source, c.from, c.to, DitherMethod::FloydSteinberg, result));
        ASSERT_EQ(result.GetBitCount(), 8);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(result.Row(y)[x], source.Row(y)[x]);
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(result.GetPaletteEntry(i), i < c.copied ? source.GetPaletteEntry(i) : defaultEntry(i)) << i;
    }
}

TEST(DepthConversionTable, ExpandGivesEachPixelItsColour) {
    const COXDIB source = paletteImage(7, 3, 16);
    COXDIB result;
    ASSERT_TRUE(convertImageDepth(source, 4, 24, DitherMethod::None, result));
    ASSERT_EQ(result.GetBitCount(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint32_t c = source.GetPaletteEntry(source.Row(y)[x]);
            const uint8_t* p = result.Row(y) + x * 3;
            // The 24-bit pixel bytes are blue, green, red, hence p[2] is passed as red.
            EXPECT_EQ(makeColour(p[2], p[1], p[0]), c);
        }
}

// A 40 by 30 image uses all 256 indices. For each method and a target of 16 or 2 colours, every
// index must fall below the count and entries from there to 255 must be defaults.
TEST(DepthConversionTable, ReducingUsesOnlyTheNewColoursAndDefaultEntriesAbove) {
    const COXDIB source = paletteImage(40, 30, 256);
    for (DitherMethod method : {DitherMethod::None, DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
        for (int to : {4, 1}) {
            SCOPED_TRACE(testing::Message() << "to " << to << " method " << int(method));
            COXDIB result;
            ASSERT_TRUE(convertImageDepth(source, 8, to, method, result));
            const int n = colourCountOfDepth(to);
            const auto used = indicesUsed(result);
            EXPECT_LT(*used.rbegin(), n);
            for (int i = n; i < 256; ++i) ASSERT_EQ(result.GetPaletteEntry(i), defaultEntry(i)) << i;
        }
    }
}

TEST(DepthConversionTable, ReduceViaRgbNeverReusesTheOldPalette) {
    // A 16-colour image that uses only entries 5 and 9: to 2 colours they
    // become entries 0 and 1, with exactly their colours.
    COXDIB source = paletteImage(6, 4, 16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) source.Row(y)[x] = (x + y) % 2 ? 9 : 5;
    COXDIB result;
    ASSERT_TRUE(convertImageDepth(source, 4, 1, DitherMethod::None, result));
    // Compared as sets because the test does not fix which of the two colours lands in entry 0.
    EXPECT_EQ((std::set<uint32_t>{result.GetPaletteEntry(0), result.GetPaletteEntry(1)}),
              (std::set<uint32_t>{source.GetPaletteEntry(5), source.GetPaletteEntry(9)}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(result.GetPaletteEntry(result.Row(y)[x]), source.GetPaletteEntry(source.Row(y)[x]));
}

// The photograph is reduced to 256 and 16 colours by each method. None is first in the loop, so
// plainError is set before the dithers are compared against twice its value. The plain error
// bounds are 30 at 256 colours and 250 at 16.
TEST(DepthConversionTable, PhotographReducedWithEachMethod) {
    const auto photo = test::photograph();
    ASSERT_GT(photo.pixels(), 1000u);
    const COXDIB source = trueColourImage(photo);
    for (int to : {8, 4}) {
        const int n = colourCountOfDepth(to);
        double plainError = 0;
        for (DitherMethod method : {DitherMethod::None, DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
            SCOPED_TRACE(testing::Message() << n << " colours, method " << int(method));
            COXDIB result;
            ASSERT_TRUE(convertImageDepth(source, 24, to, method, result));
            EXPECT_LT(*indicesUsed(result).rbegin(), n);
            // Every pixel is near its original colour (the dithers trade a
            // little of that for the look from a distance).
            std::vector<uint8_t> indices(photo.pixels());
            // The rows are copied into one contiguous vector so that meanSquaredError can index
            // pixel i as y * width + x.
            for (int y = 0; y < photo.height; ++y)
                std::copy_n(result.Row(y), photo.width, indices.begin() + y * photo.width);
            std::vector<RgbColour> palette;
            for (int i = 0; i < 256; ++i) {
                const uint32_t c = result.GetPaletteEntry(i);
                palette.push_back({colourRed(c), colourGreen(c), colourBlue(c)});
            }
            const double error = test::meanSquaredError(photo, indices, palette);
            if (method == DitherMethod::None) {
                plainError = error;
                EXPECT_LT(error, n == 256 ? 30.0 : 250.0);
            } else {
                EXPECT_LT(error, plainError * 2) << "plain " << plainError;
            }
        }
    }
}

// A 20 by 10 gradient is mapped onto three colours. Indices stay at 2 or below, entry 2 is the
// given orange, and entry 3 is the default. An empty palette fails and leaves the result empty.
TEST(DepthConversionTable, MapsToAGivenPalette) {
    const auto picture = test::gradient(20, 10);
    const COXDIB source = trueColourImage(picture);
    const std::vector<RgbColour> palette = {{0, 0, 0}, {255, 255, 255}, {255, 128, 0}};
    for (DitherMethod method : {DitherMethod::None, DitherMethod::TwoValue, DitherMethod::FloydSteinberg}) {
        COXDIB result;
        ASSERT_TRUE(mapImageToPalette(source, palette, method, result));
        EXPECT_LE(*indicesUsed(result).rbegin(), 2);
        EXPECT_EQ(result.GetPaletteEntry(2), makeColour(255, 128, 0));
        EXPECT_EQ(result.GetPaletteEntry(3), defaultEntry(3));
    }
    COXDIB result;
    EXPECT_FALSE(mapImageToPalette(source, {}, DitherMethod::None, result));
    EXPECT_TRUE(result.IsEmpty());
}

// Converting to the frame's own depth returns false. 1 to 24 gives a 24-bit buffer. 24 to 4 gives
// depth 4 in an 8-bit buffer, and since only two colours are present, the indices stay at 0 and 1.
TEST(DepthConversionTable, FrameTakesTheNewDepth) {
    AnimFrame frame;
    frame.image = paletteImage(5, 5, 2);
    frame.depth = 1;
    EXPECT_FALSE(convertFrameDepth(frame, 1, DitherMethod::None));
    ASSERT_TRUE(convertFrameDepth(frame, 24, DitherMethod::None));
    EXPECT_EQ(frame.depth, 24);
    EXPECT_EQ(frame.image.GetBitCount(), 24);
    ASSERT_TRUE(convertFrameDepth(frame, 4, DitherMethod::None));
    EXPECT_EQ(frame.depth, 4);
    EXPECT_EQ(frame.image.GetBitCount(), 8);
    EXPECT_LE(*indicesUsed(frame.image).rbegin(), 1) << "two colours stay two";
}

// An empty source, an unsupported target of 16, and a declared source depth of 24 on an 8-bit
// buffer all fail, leaving the result empty.
TEST(DepthConversionTable, RefusesWhatItCannotConvert) {
    COXDIB empty, result;
    EXPECT_FALSE(convertImageDepth(empty, 24, 8, DitherMethod::None, result));
    const COXDIB source = paletteImage(3, 3, 4);
    EXPECT_FALSE(convertImageDepth(source, 8, 16, DitherMethod::None, result));
    EXPECT_FALSE(convertImageDepth(source, 24, 8, DitherMethod::None, result)) << "not a 24-bit buffer";
    EXPECT_TRUE(result.IsEmpty());
}
