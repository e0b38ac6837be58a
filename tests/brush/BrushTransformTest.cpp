/*
 * Tests the pixel transforms on BrushPixels, whose frames hold one byte per pixel for palette
 * brushes or red, green and blue bytes for true colour, and the resize dialog. Quarter turns and
 * flips rearrange the pixels in place. resizeBrushPixels, deformBrushPixels and rotateBrushPixels
 * return a new brush, or nothing when refused, and sample as BrushSampling says: nearest or
 * bilinear, the transparent value, an optional palette to blend through, and whether transparent
 * pixels stay out of the mix. ResizeBrushDialog turns typed sizes or a percentage into a new size,
 * links width and height when aspect is kept, and keeps its fields in a SettingsStore.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "brush/BrushTransform.h"
#include "brush/ResizeBrushDialog.h"
#include "image/Palette.h"
#include "settings/SettingsStore.h"

namespace pixmara {
namespace {

// A one-frame palette brush whose pixel (x, y) holds y * width + x.
BrushPixels numbered(int w, int h, int frames = 1) {
    // Frame f adds 40 to every value, so the frames of one brush can be told apart. Values are cut
    // to 8 bits.
    BrushPixels b;
    b.width = w;
    b.height = h;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> px(size_t(w * h));
        for (int i = 0; i < w * h; ++i) px[size_t(i)] = uint8_t(i + 40 * f);
        b.frames.push_back(px);
    }
    return b;
}

// Reads one palette byte at y * width + x, with no bounds check.
uint8_t at(const BrushPixels& b, int x, int y, int frame = 0) {
    return b.frames[size_t(frame)][size_t(y * b.width + x)];
}

// Rows must be non-empty and of equal length; the width comes from the first row, and each colour
// is stored as red, green, blue bytes.
BrushPixels trueColourRows(const std::vector<std::vector<uint32_t>>& rows) {
    BrushPixels b;
    b.trueColour = true;
    b.height = int(rows.size());
    b.width = int(rows[0].size());
    std::vector<uint8_t> px;
    for (const auto& row : rows)
        for (uint32_t c : row) px.insert(px.end(), {colourRed(c), colourGreen(c), colourBlue(c)});
    b.frames.push_back(px);
    return b;
}

uint32_t colourAt(const BrushPixels& b, int x, int y) {
    // Each true-colour pixel is 3 bytes, so pixel (x, y) starts at (y * width + x) * 3.
    const uint8_t* p = &b.frames[0][size_t((y * b.width + x) * 3)];
    return makeColour(p[0], p[1], p[2]);
}

TEST(BrushTransform, QuarterTurnMapsPixelsAndFourTurnsRestoreEveryFrame) {
    BrushPixels b = numbered(5, 3, 2);
    const BrushPixels original = b;
    rotateBrush90(b);
    ASSERT_EQ(b.width, 3);
    ASSERT_EQ(b.height, 5);
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(at(b, x, y, f), at(original, y, 2 - x, f)) << x << "," << y;
    rotateBrush90(b);
    rotateBrush90(b);
    rotateBrush90(b);
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.frames, original.frames);
}

TEST(BrushTransform, FlipsExchangeColumnsOrRowsAndTwiceRestore) {
    BrushPixels b = trueColourRows({{0x010203, 0x040506, 0x070809}, {0x0A0B0C, 0x0D0E0F, 0x101112}});
    const BrushPixels original = b;
    // A horizontal flip swaps columns 0 and 2, and the middle column of 3 stays.
    flipBrushHorizontally(b);
    EXPECT_EQ(colourAt(b, 0, 0), 0x070809u) << "true-colour pixels move as 3-byte units";
    EXPECT_EQ(colourAt(b, 1, 1), 0x0D0E0Fu);
    EXPECT_EQ(colourAt(b, 2, 1), 0x0A0B0Cu);
    flipBrushHorizontally(b);
    EXPECT_EQ(b.frames, original.frames);
    // A vertical flip swaps the two rows.
    flipBrushVertically(b);
    EXPECT_EQ(colourAt(b, 0, 0), 0x0A0B0Cu);
    EXPECT_EQ(colourAt(b, 2, 1), 0x070809u);
    flipBrushVertically(b);
    EXPECT_EQ(b.frames, original.frames);
}

TEST(BrushTransform, NearestResizeTakesTruncatedSourcePositions) {
    const BrushPixels b = numbered(7, 9);
    BrushSampling nearest;
    nearest.bilinear = false;
    const auto r = resizeBrushPixels(b, 3, 4, nearest);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 3);
    EXPECT_EQ(r->height, 4);
    // Source positions are x * 7 / 3 and y * 9 / 4, truncated. For example, x 2 gives 4.67, so
    // column 4, and y 3 gives 6.75, so row 6.
    const double rx = 7.0 / 3, ry = 9.0 / 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(at(*r, x, y), at(b, int(x * rx), int(y * ry)));
}

TEST(BrushTransform, BilinearTrueColourNeverMixesTheTransparentColourIn) {
    // Opaque red and green around transparent white: a mix with white would
    // bring blue in, which no opaque pixel has.
    const uint32_t t = 0xFFFFFF, red = makeColour(255, 0, 0), green = makeColour(0, 200, 0);
    const BrushPixels b = trueColourRows({{red, t, green, t}, {t, green, red, t}, {red, red, t, green}});
    BrushSampling s;
    s.transparent = t;
    for (auto [w, h] : {std::pair{9, 7}, std::pair{16, 11}, std::pair{3, 2}}) {
        const auto r = resizeBrushPixels(b, w, h, s);
        ASSERT_TRUE(r);
        int mixed = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = colourAt(*r, x, y);
                if (c == t) continue;
                EXPECT_EQ(colourBlue(c), 0) << w << "x" << h << " at " << x << "," << y;
                if (c != red && c != green) ++mixed;
            }
        // Only the enlargements must blend red and green into new colours; the 3 x 2 reduction is
        // just checked for blue.
        if (w > 4) EXPECT_GT(mixed, 0) << "bilinear resampling mixes opaque neighbours";
    }
}

TEST(BrushTransform, Bilinear256ColoursMixesThroughThePaletteAndMapsToNearest) {
    std::array<uint32_t, 256> palette{};
    palette.fill(makeColour(250, 0, 0));
    palette[0] = makeColour(0, 0, 0);
    palette[1] = makeColour(255, 255, 255);
    // Entries 4 to 255 are (250, 0, 0), far from any mix of black and white.
    palette[2] = makeColour(120, 120, 120);
    palette[3] = makeColour(120, 120, 120);  // a tie: the lower index wins
    BrushPixels b;
    b.width = 2;
    b.height = 1;
    b.frames = {{0, 1}};
    BrushSampling s;
    s.palette = &palette;
    const auto r = resizeBrushPixels(b, 4, 1, s);
    ASSERT_TRUE(r);
    // The blend of black and white between them maps to the nearest entry, grey 120. Entries 2 and
    // 3 tie, and index 2 is taken.
    EXPECT_EQ(r->frames[0], (std::vector<uint8_t>{0, 2, 1, 1}));
    // No palette (a custom shape), or the placeholder one of a built-in
    // shape: nearest sampling.
    s.palette = nullptr;
    EXPECT_EQ(resizeBrushPixels(b, 4, 1, s)->frames[0], (std::vector<uint8_t>{0, 0, 1, 1}));
    std::array<uint32_t, 256> placeholder;
    placeholder.fill(1);
    s.palette = &placeholder;
    // With every entry the same value, the set is treated like no palette, and sampling falls back
    // to nearest.
    EXPECT_EQ(resizeBrushPixels(b, 4, 1, s)->frames[0], (std::vector<uint8_t>{0, 0, 1, 1}));
}

TEST(BrushTransform, ProtectedStretchKeepsTransparentIndexOutOfTheMix) {
    std::array<uint32_t, 256> palette{};
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = makeColour(uint8_t(i), uint8_t(i), uint8_t(i));
    BrushPixels b;
    b.width = 4;
    b.height = 1;
    b.frames = {{200, 0, 0, 100}};  // index 0 is transparent
    BrushSampling s;
    s.palette = &palette;
    // Index 0 is black in this grey palette, so a blend of 0 with an opaque neighbour would give a
    // value below 100.
    s.transparent = 0;
    s.protectTransparent = true;
    const auto r = resizeBrushPixels(b, 8, 1, s);
    ASSERT_TRUE(r);
    // Every output is either transparent 0 or at least 100: the opaque 200 and 100 are never
    // darkened by the transparent index.
    for (uint8_t v : r->frames[0]) EXPECT_TRUE(v == 0 || v >= 100) << int(v) << ": no mix with black";
    EXPECT_EQ(r->frames[0][0], 200);
    EXPECT_EQ(r->frames[0][7], 100);
    EXPECT_EQ(r->frames[0][3], 0);
}

TEST(BrushTransform, SizesBeyondTheLimitAreRefused) {
    const BrushPixels b = numbered(2, 2);
    BrushSampling s;
    // A zero side is refused.
    EXPECT_FALSE(resizeBrushPixels(b, 0, 5, s));
    EXPECT_FALSE(resizeBrushPixels(b, kMaxTransformedBrushSide + 1, 1, s));
    // One 16384 x 16384 frame is 268,435,456 bytes, 256 MB, so two frames exceed the limit.
    EXPECT_FALSE(resizeBrushPixels(numbered(2, 2, 2), 16384, 16384, s)) << "256 MB of frames at most";
    // 16384 is within the side limit when the total stays small.
    EXPECT_TRUE(resizeBrushPixels(b, 16384, 2, s));
    BrushPixels broken = b;
    broken.frames[0].pop_back();
    // Three bytes for a 2 x 2 brush: refused rather than read past the end.
    EXPECT_FALSE(resizeBrushPixels(broken, 4, 4, s)) << "a frame of the wrong size is never read";
}

TEST(BrushTransform, DeformOntoItsOwnRectangleCopiesAndSizeIsTheCornerSpan) {
    for (bool trueColour : {false, true}) {
        BrushPixels b = numbered(6, 4);
        if (trueColour) b = trueColourRows({{1, 2, 3}, {4, 5, 6}});
        BrushSampling s;
        s.bilinear = false;
        // Corners run top-left, top-right, bottom-right, bottom-left; mapping the brush onto its
        // own rectangle with nearest sampling must copy it exactly.
        const DeformQuad same{QuadPoint{10, 20}, QuadPoint{10 + b.width, 20}, QuadPoint{10 + b.width, 20 + b.height},
                              QuadPoint{10, 20 + b.height}};
        const auto r = deformBrushPixels(b, same, s);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->width, b.width);
        EXPECT_EQ(r->height, b.height);
        EXPECT_EQ(r->frames, b.frames) << trueColour;
    }
    // A skewed quad: the box spans the corners (no + 1); unreached pixels
    // are transparent.
    BrushPixels b = numbered(4, 4);
    BrushSampling s;
    s.bilinear = false;
    s.transparent = 99;
    const auto r = deformBrushPixels(b, {QuadPoint{0, 0}, QuadPoint{8, 2}, QuadPoint{8, 10}, QuadPoint{0, 8}}, s);
    ASSERT_TRUE(r);
    // Width is 8 - 0 and height 10 - 0, the spans of the corner coordinates.
    EXPECT_EQ(r->width, 8);
    EXPECT_EQ(r->height, 10);
    // The top-right (7, 0) and bottom-left (0, 9) lie outside the skewed quad, so they get the
    // transparent 99.
    EXPECT_EQ(at(*r, 7, 0), 99);
    EXPECT_EQ(at(*r, 0, 9), 99);
    EXPECT_EQ(at(*r, 0, 0), at(b, 0, 0));
    // A one-pixel brush on a flat quad keeps one pixel.
    const auto flat = deformBrushPixels(numbered(1, 1), {QuadPoint{5, 5}, QuadPoint{5, 5}, QuadPoint{5, 5}, QuadPoint{5, 5}}, s);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->width, 1);
    // numbered(1, 1) holds 0, and a quad with all corners on one point still yields a 1 x 1 brush.
    EXPECT_EQ(flat->frames[0][0], 0);
}

TEST(BrushTransform, RotationAnyAngleFillsTheBoundingBox) {
    BrushSampling s;
    s.bilinear = false;
    s.transparent = 250;
    // A quarter turn by angle is the quarter turn.
    BrushPixels b = numbered(5, 3);
    const auto quarter = rotateBrushPixels(b, std::numbers::pi / 2, s);
    rotateBrush90(b);
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->width, 3);
    EXPECT_EQ(quarter->frames, b.frames);
    // 45 degrees: the box of the turned square, its corners uncovered.
    const auto turned = rotateBrushPixels(numbered(10, 10), std::numbers::pi / 4, s);
    ASSERT_TRUE(turned);
    // A 10 x 10 square turned 45 degrees spans about 14.14, and the box is 14 x 14. Its corners
    // lie outside the turned square, and the centre inside it.
    EXPECT_EQ(turned->width, 14);
    EXPECT_EQ(turned->height, 14);
    EXPECT_EQ(at(*turned, 0, 0), 250);
    EXPECT_EQ(at(*turned, 13, 13), 250);
    EXPECT_NE(at(*turned, 7, 7), 250);
    // True colour with bilinear on goes through the deform: uncovered
    // corners are the transparent colour.
    BrushSampling bil;
    bil.transparent = 0xFFFFFF;
    const auto tc = rotateBrushPixels(trueColourRows(std::vector<std::vector<uint32_t>>(10, std::vector<uint32_t>(10, 0x102030))),
                                      std::numbers::pi / 4, bil);
    ASSERT_TRUE(tc);
    EXPECT_EQ(tc->width, 14);
    // The box corners stay at the transparent white, and the centre keeps the single brush colour.
    EXPECT_EQ(colourAt(*tc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(colourAt(*tc, 7, 7), 0x102030u);
    // and a quarter turn there has the turned size too.
    const auto tq = rotateBrushPixels(trueColourRows(std::vector<std::vector<uint32_t>>(3, std::vector<uint32_t>(9, 0x102030))),
                                      std::numbers::pi / 2, bil);
    ASSERT_TRUE(tq);
    EXPECT_EQ(tq->width, 3);
    EXPECT_EQ(tq->height, 9);
    // A 9 x 3 true-colour brush turned a quarter comes out 3 x 9.
    EXPECT_EQ(colourAt(*tq, 1, 4), 0x102030u);
}

TEST(ResizeBrushDialog, SizesPercentagesAspectAndSettings) {
    struct Case {
        int type;
        const char *w, *h, *p;
        double ew, eh;
    };
    // type 1 scales by the percentage: 50 % of 7 x 9 gives 3.5 x 4.5. type 0 takes the typed width
    // and height.
    for (const Case& c : {Case{1, "", "", "50", 3.5, 4.5}, Case{1, "", "", "100", 7, 9}, Case{0, "12", "5", "", 12, 5}}) {
        ResizeBrushDialog d(7, 9);
        d.type = c.type;
        d.width = c.w;
        d.height = c.h;
        d.percentage = c.p;
        const auto size = d.newSize();
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, c.ew);
        EXPECT_DOUBLE_EQ(size->height, c.eh);
        EXPECT_EQ(int(size->width), int(c.ew)) << "50 % of 7 x 9 is 3 x 4";
    }
    ResizeBrushDialog d(10, 4);
    d.aspectRatio = true;
    d.widthTyped("25");
    // With aspect kept on a 10 x 4 brush, width 25 gives height 25 * 4 / 10 = 10.
    EXPECT_EQ(d.height, "10");
    d.heightTyped("3");
    // Height 3 gives width 3 * 10 / 4 = 7.5, shown as 7.
    EXPECT_EQ(d.width, "7");
    d.aspectToggled(false);
    d.widthTyped("40");
    // Without aspect, typing the width leaves the height at 3.
    EXPECT_EQ(d.height, "3");
    d.aspectToggled(true);  // recomputed from the width typed last
    // Turning aspect back on applies the width 40 typed last: 40 * 4 / 10 = 16.
    EXPECT_EQ(d.height, "16");
    d.width = "abc";
    // A width that is not a number gives no size.
    EXPECT_FALSE(d.newSize());

    SettingsStore store;
    ResizeBrushDialog fresh(8, 8);
    fresh.load(store);
    // A store with nothing saved gives these defaults: type 0, width 50, percentage 100, aspect
    // kept.
    EXPECT_EQ(fresh.type, 0);
    EXPECT_EQ(fresh.width, "50");
    EXPECT_EQ(fresh.percentage, "100");
    EXPECT_TRUE(fresh.aspectRatio);
    fresh.type = 1;
    fresh.percentage = "30";
    fresh.aspectRatio = false;
    fresh.store(store);
    ResizeBrushDialog again(8, 8);
    again.load(store);
    EXPECT_EQ(again.type, 1);
    EXPECT_EQ(again.percentage, "30");
    EXPECT_FALSE(again.aspectRatio);
}

}  // namespace
}  // namespace pixmara
