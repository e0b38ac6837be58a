// Nearest-colour match, the colour references, the orderings and the
// remap commands, with their refusals and undo steps.

#include <gtest/gtest.h>

#include <algorithm>

#include "PaletteTestSupport.h"
#include "colour/PaletteCommands.h"
#include "colour/PaletteNearest.h"
#include "colour/PaletteOrdering.h"
#include "colour/PaletteRemap.h"
#include "image/AnimFrame.h"
#include "platform/ScriptedPrompter.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// Tests palette operations that need no files: the nearest-colour search and its cache, the
// foreground and background references, the hue and brightness keys, sortPalette, and the commands
// that reorder or remap a palette through a PaletteCommandContext. Searches are expected to break
// ties toward the lowest index and sorts to keep equal keys in their old order, which is what lets
// the expected results here be exact. The command tests use a 16-colour fixture with every index
// on two pixels and check what each command keeps: the colour each pixel shows, the colours under
// the foreground and background, entries past the active 16, and the undo and change counts.
TEST(PaletteNearest, LowestIndexWinsAmongEquallyNear) {
    const uint32_t candidates[] = {rgb(10, 0, 0), rgb(0, 10, 0), rgb(0, 0, 10), rgb(0, 0, 0)};
    EXPECT_EQ(nearestColourIndex(candidates, 4, rgb(0, 0, 0)), 3);
    // Candidate 3, black, is just as near, so index 0 wins as the lowest of three equal ones.
    EXPECT_EQ(nearestColourIndex(candidates, 4, rgb(5, 5, 0)), 0);  // 10 from both 0 and 1
    EXPECT_EQ(nearestColourIndex(candidates, 3, rgb(0, 0, 0)), 0);  // 3 is not a candidate
    // Index 2 at (0, 0, 10) is off by only 4 in green and 1 in blue, closer than black or the
    // green candidate.
    EXPECT_EQ(nearestColourIndex(candidates, 4, rgb(0, 4, 9)), 2);
    // The last two arguments give an excluded index range: leaving out 3 makes the three remaining
    // candidates tie, won by 0; leaving out 0 to 3 leaves none, which gives -1.
    EXPECT_EQ(nearestColourIndexOutside(candidates, 4, rgb(0, 0, 0), 3, 3), 0);
    EXPECT_EQ(nearestColourIndexOutside(candidates, 4, rgb(0, 0, 0), 0, 3), -1);
}

TEST(PaletteNearest, CacheAgreesWithTheSearch) {
    std::vector<uint32_t> candidates;
    for (int i = 0; i < 16; ++i) candidates.push_back(rgb(i * 17, 255 - i * 13, (i * 97) % 256));
    NearestColourCache cache(candidates.data(), int(candidates.size()));
    for (uint32_t c : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(17, 240, 97), rgb(128, 64, 32), rgb(0, 0, 0)})
        EXPECT_EQ(cache.indexOf(c), nearestColourIndex(candidates.data(), 16, c));
}

TEST(PaletteReferences, SettingOneToTheOtherSwapsThem) {
    CAnimDoc doc;
    doc.foreground = 5;
    doc.background = 9;
    // Setting one reference to the index the other holds swaps them rather than leaving both
    // equal.
    setForegroundReference(doc, 9);
    EXPECT_EQ(doc.foreground, 9);
    EXPECT_EQ(doc.background, 5);
    setBackgroundReference(doc, 9);
    EXPECT_EQ(doc.foreground, 5);
    EXPECT_EQ(doc.background, 9);
    setForegroundReference(doc, 7);
    EXPECT_EQ(doc.foreground, 7);
    EXPECT_EQ(doc.background, 9);
}

TEST(PaletteReferences, IncrementAndDecrementSkipTheBackground) {
    struct Case {
        int f, b, up, down;
    };
    // Incrementing steps over the background (3 to 5 past 4) and stops at 255; decrementing steps
    // over it (5 to 3) and stops at 0; where the only step would land on the background or leave
    // the range, the foreground stays, as 254 with 255 above it and 1 with 0 below.
    const Case cases[] = {
        {254, 255, 254, 253}, {1, 0, 2, 1}, {3, 4, 5, 2}, {5, 4, 6, 3}, {255, 0, 255, 254},
        {0, 1, 2, 0},         {0, 255, 1, 0}, {253, 255, 254, 252}, {2, 0, 3, 1}, {100, 7, 101, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(incrementedForeground(uint8_t(c.f), uint8_t(c.b)), c.up) << c.f << "/" << c.b;
        EXPECT_EQ(decrementedForeground(uint8_t(c.f), uint8_t(c.b)), c.down) << c.f << "/" << c.b;
    }
}

TEST(PaletteOrdering, HueKeys) {
    struct Case {
        uint32_t colour;
        int key;
    };
    // Red, green and blue key 11, 131 and 251, 120 apart as their hues are; colours a little short
    // of a full turn wrap to the lowest keys, rgb(255, 0, 43) to 0, and greys of any level give
    // -999.
    const Case cases[] = {
        {rgb(255, 0, 0), 11},     {rgb(0, 0, 255), 251},   {rgb(0, 255, 0), 131},  {rgb(255, 0, 40), 1},
        {rgb(255, 0, 43), 0},
        {rgb(0, 0, 0), -999},     {rgb(255, 255, 255), -999}, {rgb(77, 77, 77), -999}, {rgb(255, 255, 0), 71},
        {rgb(255, 0, 255), 311},  {rgb(255, 0, 8), 9},
    };
    for (const Case& c : cases) EXPECT_EQ(hueKey(c.colour), c.key) << std::hex << c.colour;
    // 20 is the channel mean 61 / 3 with the fraction dropped.
    EXPECT_EQ(brightnessKey(rgb(10, 20, 31)), 20);
}

TEST(PaletteOrdering, GroupByHuePutsGreysFirstInTheirOrder) {
    std::array<uint32_t, 256> colours{};
    colours[0] = rgb(0, 0, 255);     // blue, key 251
    colours[1] = rgb(200, 200, 200);  // grey
    colours[2] = rgb(255, 0, 0);     // red, key 11
    colours[3] = rgb(0, 0, 0);       // black
    colours[4] = rgb(255, 0, 40);    // 350.6 degrees, key 1
    colours[5] = rgb(255, 255, 255);  // white
    colours[6] = rgb(255, 0, 0);     // a second red keeps its place after the first
    // Greys key -999, below every hue, so they lead in their old order; the returned array gives
    // each old index its new place.
    const std::array<uint8_t, 256> newIndex = sortPalette(colours, 7, PaletteOrder::GroupByHue);
    const std::array<uint32_t, 7> expected = {rgb(200, 200, 200), rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 40),
                                              rgb(255, 0, 0),     rgb(255, 0, 0), rgb(0, 0, 255)};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(colours[size_t(i)], expected[size_t(i)]) << i;
    // Old entry 2, the first red, lands at 4 and the second red, old 6, right after it; blue, old
    // 0, is last.
    EXPECT_EQ(newIndex[2], 4);
    EXPECT_EQ(newIndex[6], 5);
    EXPECT_EQ(newIndex[0], 6);
    EXPECT_EQ(colours[7], 0u);  // past the count: untouched
}

TEST(PaletteOrdering, EqualBrightnessChangesNothing) {
    std::array<uint32_t, 256> colours{};
    // Every colour sums to 210 whichever channel holds the 90, so all brightness keys are equal
    // and nothing may move.
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = rgb(i % 3 == 0 ? 90 : 60, i % 3 == 1 ? 90 : 60, i % 3 == 2 ? 90 : 60);
    const auto before = colours;
    for (PaletteOrder order : {PaletteOrder::DarkToLight, PaletteOrder::LightToDark}) {
        const auto newIndex = sortPalette(colours, 256, order);
        EXPECT_EQ(colours, before);
        for (int i = 0; i < 256; ++i) EXPECT_EQ(newIndex[size_t(i)], i);
    }
}

// An image of depth 4 whose 16 entries are out of order, with pixels on all of them.
struct SixteenColourImage : ::testing::Test {
    CAnimDoc doc;
    AnimFrame& frame = addPaletteFrame(doc, 4, 8, 4);
    platform::ScriptedPrompter prompter;
    int changed = 0;
    PaletteCommandContext context{targetOf(doc, frame), prompter, nullptr, [this] { ++changed; }, nullptr};

    void SetUp() override {
        // Red steps in the order (i * 7) % 16, which puts the entries out of brightness order;
        // blue equal to i keeps all 16 distinct.
        for (int i = 0; i < 16; ++i) frame.image.SetPaletteEntry(i, rgb((i * 7) % 16 * 16, 0, i));
        std::vector<uint8_t> pixels;
        // 32 pixels for the 8 by 4 frame, each index 0 to 15 twice.
        for (int k = 0; k < 32; ++k) pixels.push_back(uint8_t(k % 16));
        setPixels(frame.image, pixels);
        doc.foreground = 3;
        doc.background = 12;
    }
};

TEST_F(SixteenColourImage, OrderingSortsOnlyTheActiveEntriesAndKeepsEveryPixelsColour) {
    const std::vector<uint32_t> before = shownColours(frame.image);
    const uint32_t foreground = frame.image.GetPaletteEntry(doc.foreground);
    const uint32_t background = frame.image.GetPaletteEntry(doc.background);
    std::array<uint32_t, 240> upper{};
    for (int i = 16; i < 256; ++i) upper[size_t(i - 16)] = frame.image.GetPaletteEntry(i);
    for (PaletteOrder order : {PaletteOrder::LightToDark, PaletteOrder::DarkToLight, PaletteOrder::GroupByHue}) {
        // After each ordering every pixel must show the colour it showed before, and the colours
        // under doc.foreground and doc.background must be unchanged.
        orderPaletteCommand(context, order);
        EXPECT_EQ(shownColours(frame.image), before);
        EXPECT_EQ(frame.image.GetPaletteEntry(doc.foreground), foreground);
        EXPECT_EQ(frame.image.GetPaletteEntry(doc.background), background);
        for (int i = 16; i < 256; ++i) EXPECT_EQ(frame.image.GetPaletteEntry(i), upper[size_t(i - 16)]);
        for (uint8_t p : pixelsOf(frame.image)) EXPECT_LT(p, 16);
        for (int i = 1; i < 16; ++i) {
            const uint32_t a = frame.image.GetPaletteEntry(i - 1), b = frame.image.GetPaletteEntry(i);
            if (order == PaletteOrder::LightToDark) EXPECT_GE(brightnessKey(a), brightnessKey(b));
            else if (order == PaletteOrder::DarkToLight) EXPECT_LE(brightnessKey(a), brightnessKey(b));
            else EXPECT_LE(hueKey(a), hueKey(b));
        }
    }
    EXPECT_EQ(changed, 3);
    // Three orderings, one change call each, and undoCount + 1 is expected to reach 3.
    EXPECT_EQ(doc.undo.undoCount + 1, 3);
}

TEST_F(SixteenColourImage, AlphaPlaneRefusesEveryPaletteChange) {
    frame.image.flags = 1;
    const COXDIB before = frame.image;
    CAnimDoc brushDoc;
    std::vector<std::vector<uint8_t>> frames = {{1, 2, 3}};
    BrushPaletteData brush;
    brush.frames = &frames;
    // Each of the four calls must show the refusal and return without touching the image, its
    // palette or the brush frames.
    orderPaletteCommand(context, PaletteOrder::LightToDark);
    remapImagePaletteToBrushPalette(context, brush);
    remapBrushPaletteToImagePalette(context, brush);
    useBrushPaletteCommand(context, brush);
    ASSERT_EQ(prompter.records.size(), 4u);
    for (const auto& r : prompter.records) {
        EXPECT_EQ(r.caption, "Alpha Channel Palette");
        EXPECT_EQ(r.text, "You cannot alter the alpha channel palette.");
    }
    EXPECT_EQ(pixelsOf(frame.image), pixelsOf(before));
    EXPECT_EQ(imagePaletteColours(frame.image), imagePaletteColours(before));
    EXPECT_EQ(frames[0], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(changed, 0);
}

TEST_F(SixteenColourImage, RemapImageToBrushPaletteTakesTheNearestBrushColours) {
    BrushPaletteData brush;
    for (int i = 0; i < 256; ++i) brush.palette[size_t(i)] = rgb(0, 0, 0);
    brush.palette[0] = rgb(0, 0, 0);
    brush.palette[1] = rgb(255, 0, 0);
    brush.palette[2] = rgb(255, 0, 0);  // equally near as 1: never chosen
    brush.palette[20] = rgb(120, 0, 5);  // beyond 16 entries: no candidate
    // Each image entry has blue of at most 15 and some red, so it is nearest brush 0 (black) or
    // brush 1 (red); the image then takes brush entries 0 to 15 as its palette, and every pixel
    // ends on 0 or 1.
    remapImagePaletteToBrushPalette(context, brush);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(frame.image.GetPaletteEntry(i), brush.palette[size_t(i)] & 0xFFFFFF);
    EXPECT_NE(frame.image.GetPaletteEntry(20), rgb(120, 0, 5));
    for (uint8_t p : pixelsOf(frame.image)) EXPECT_LT(p, 2);
    // One undo step for the image's remap.
    EXPECT_EQ(doc.undo.undoCount + 1, 1);
    EXPECT_EQ(changed, 1);
}

TEST_F(SixteenColourImage, RemapBrushToImagePaletteRewritesBrushPixelsOnly) {
    // The image palette becomes the grey ramp 0, 16, ..., 240.
    for (int i = 0; i < 16; ++i) frame.image.SetPaletteEntry(i, rgb(i * 16, i * 16, i * 16));
    BrushPaletteData brush;
    brush.palette[5] = rgb(50, 50, 50);    // nearest image entry 3 (48)
    brush.palette[6] = rgb(40, 40, 40);    // 32 and 48 equally near: 2
    brush.palette[200] = rgb(250, 250, 250);  // beyond the image's 16 colours: entry 15
    brush.transparent = 9;
    // Brush index 9 is the transparent one; it comes out as 12, the doc.background set in SetUp,
    // not as a nearest match.
    std::vector<std::vector<uint8_t>> frames = {{5, 9, 6}, {200, 9, 5}};
    brush.frames = &frames;
    const auto pixelsBefore = pixelsOf(frame.image);
    EXPECT_TRUE(remapBrushPaletteToImagePalette(context, brush));
    EXPECT_EQ(frames[0], (std::vector<uint8_t>{3, 12, 2}));
    EXPECT_EQ(frames[1], (std::vector<uint8_t>{15, 12, 3}));
    EXPECT_EQ(pixelsOf(frame.image), pixelsBefore);
    // Remapping the brush leaves the image and the undo count alone.
    EXPECT_EQ(doc.undo.undoCount + 1, 0);
    ASSERT_EQ(prompter.records.size(), 1u);  // the brush index 200 is told about
    EXPECT_EQ(prompter.records[0].caption, "Remap Brush Palette");
}

TEST(PaletteCommands, TrueColourOrderingSortsTheColourTableOnly) {
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    frame->depth = 24;
    frame->image.Create(24, 2, 2);
    for (int i = 0; i < 256; ++i) doc.trueColourTable[size_t(i)] = rgb(i, 255 - i, 0);
    doc.foreground = 4;
    doc.background = 200;
    platform::ScriptedPrompter prompter;
    int coloursChanged = 0;
    // Here the fifth context argument counts colour-table changes and the fourth is null.
    PaletteCommandContext context{PaletteTarget{&doc, frame}, prompter, nullptr, nullptr, [&] { ++coloursChanged; }};
    orderPaletteCommand(context, PaletteOrder::LightToDark);
    // All brightness keys are (255) / 3 = 85: nothing moves.
    EXPECT_EQ(doc.trueColourTable[4], rgb(4, 251, 0));
    orderPaletteCommand(context, PaletteOrder::GroupByHue);
    // Hues run from green (entry 0, key 131) to red (entry 255, key 11);
    // entries 251..255 share key 11 and keep their order.
    EXPECT_EQ(doc.trueColourTable[0], rgb(251, 4, 0));
    EXPECT_EQ(doc.trueColourTable[4], rgb(255, 0, 0));
    EXPECT_EQ(doc.trueColourTable[255], rgb(0, 255, 0));
    for (int i = 1; i < 256; ++i) EXPECT_LE(hueKey(doc.trueColourTable[size_t(i - 1)]), hueKey(doc.trueColourTable[size_t(i)]));
    // Ordering the colour table leaves the foreground index where it was and adds no undo step.
    EXPECT_EQ(doc.foreground, 4);
    EXPECT_EQ(doc.undo.undoCount + 1, 0);
    EXPECT_EQ(coloursChanged, 2);
}

TEST(PaletteRemap, ExcludeMapsPixelsOutsideTheRange) {
    CAnimDoc doc;
    AnimFrame& frame = addPaletteFrame(doc, 4, 4, 1);
    setPixels(frame.image, {2, 3, 4, 3});
    // Every used colour (2..4) is excluded: each goes to its nearest outside.
    for (int i = 0; i < 16; ++i) frame.image.SetPaletteEntry(i, rgb(255, 0, 255));
    frame.image.SetPaletteEntry(0, rgb(0, 0, 0));
    frame.image.SetPaletteEntry(2, rgb(10, 10, 10));
    frame.image.SetPaletteEntry(3, rgb(200, 200, 200));
    frame.image.SetPaletteEntry(4, rgb(90, 90, 90));
    frame.image.SetPaletteEntry(9, rgb(210, 210, 210));
    frame.image.SetPaletteEntry(5, rgb(85, 85, 85));
    const auto palette = imagePaletteColours(frame.image);
    // Colour 2 at (10, 10, 10) goes to black at 0, colour 3 at grey 200 to 9 at 210, and colour 4
    // at grey 90 to 5 at 85; the palette itself stays as it was.
    EXPECT_TRUE(excludePaletteRange(frame.image, 2, 4, 16));
    EXPECT_EQ(pixelsOf(frame.image), (std::vector<uint8_t>{0, 9, 5, 9}));
    EXPECT_EQ(imagePaletteColours(frame.image), palette);
    // Excluding 0..15 of 16 entries leaves nothing to map to, and the call returns false.
    EXPECT_FALSE(excludePaletteRange(frame.image, 0, 15, 16));
}

}  // namespace

namespace {

// Small pictures go byte by byte, large ones through the table of pairs; the
// odd width leaves a tail of pixels after the last whole word of each row.
TEST(PaletteRemap, PixelRemapIsTheSameForSmallAndLargePictures) {
    for (const auto& [w, h] : {std::pair{13, 3}, std::pair{1029, 131}}) {
        COXDIB image;
        ASSERT_TRUE(image.Create(8, w, h));
        std::array<uint8_t, 256> map{};
        // As 77 is odd, this map shuffles 0..255 one to one, so a pixel left unmapped would almost
        // always show up as wrong.
        for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t((i * 77 + 5) & 0xFF);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.Row(y)[x] = uint8_t(x * 3 + y * 11);
        const COXDIB before = image;
        remapPixels(image, map);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += image.Row(y)[x] != map[before.Row(y)[x]];
        EXPECT_EQ(wrong, 0) << w << "x" << h;
        // Row padding is left as it was.
        const int64_t stride = image.Stride();
        for (int y = 0; y < h; ++y)
            for (int64_t x = w; x < stride; ++x) EXPECT_EQ(image.Row(y)[x], before.Row(y)[x]);
    }
}

}  // namespace
