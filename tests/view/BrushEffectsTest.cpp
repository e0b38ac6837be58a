/*
 * Tests how brush effects change what the Paint tool stamps: a flat tint, the five gradient
 * directions, the smoothing effect, the None effect, palette pictures with a stencil, and cleanup
 * after a stroke. useTint and useGradient set the effect settings on a PainterState. Each test
 * then paints through a PaintHarness and reads back pixels. OpacityFormulas instead calls
 * effectOpacity directly, giving brush size and pixel position, so the gradient arithmetic can be
 * checked without painting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/PaintHarness.h"
#include "view/BrushEffects.h"

namespace pixmara {
namespace {

using test::PaintHarness;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// A colour whose red, green and blue are all v, so a mix of black and white can be compared by one
// number.
uint32_t grey(int v) { return makeColour(uint8_t(v), uint8_t(v), uint8_t(v)); }

// Transparency mode 1 applies one opacity to every brush pixel. Compare useGradient, which uses
// mode 0.
void useTint(PainterState& s, int opacity) {
    s.settings.brushEffectsOn = true;
    s.settings.effects.fxType = kFxTransparency;
    s.settings.effects.transparencyMode = 1;
    s.settings.effects.fxOpacity = opacity;
}

// Transparency mode 0 blends from `from` to `to` across the brush, in the direction given by
// `type`.
void useGradient(PainterState& s, int type, int from, int to) {
    s.settings.brushEffectsOn = true;
    s.settings.effects.fxType = kFxTransparency;
    s.settings.effects.transparencyMode = 0;
    s.settings.effects.controlledType = type;
    s.settings.effects.from = from;
    s.settings.effects.to = to;
}

// h rows of w copies of v, indexed [row][column], as installBrush takes them.
std::vector<std::vector<uint32_t>> block(int w, int h, uint32_t v) {
    return std::vector<std::vector<uint32_t>>(size_t(h), std::vector<uint32_t>(size_t(w), v));
}

// A 50 % black tint over white gives 255 * 50 / 100 = 127, truncated. The path passes (22, 20)
// twice. A pixel tinted twice would come out darker than 127, and the sum check catches that.
TEST(BrushEffects, TintStrokeCrossingItselfGivesOneColour) {
    PaintHarness h(24, 48, 48);
    useTint(h.state, 50);
    h.state.chooseShape(1031);  // Diam 5
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{5, 20}, {40, 20}, {22, 5}, {22, 40}, {5, 20}});
    const int painted = h.count(grey(127));
    EXPECT_GT(painted, 100);
    EXPECT_EQ(painted + h.count(kWhite), 48 * 48) << "no pixel was tinted twice, none is left black";
}

// The expected value uses d, the truncated distance from brush centre (10, 10), with opacity 100 -
// 10 * d up to radius 10 and 0 beyond it. For (25, 30): j = 5, i = 10, d = 5, opacity 50, grey
// 127. For corner (20, 20): d = 14, opacity 0, so the pixel stays white.
TEST(BrushEffects, CentreOutwardsOnA21PixelBrush) {
    PaintHarness h(24, 64, 64);
    h.installBrush(block(21, 21, kBlack));
    useGradient(h.state, kCentreOutwards, 100, 0);
    h.state.chooseTool(ToolId::Paint);
    h.click(30, 30);  // handle (11, 11): the brush covers 20 ... 40
    EXPECT_EQ(h.pixel(30, 30), kBlack);
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j) {
            const int d = int(std::sqrt(double((i - 10) * (i - 10) + (j - 10) * (j - 10))));
            const int g = d > 10 ? 0 : 100 - 10 * d;
            EXPECT_EQ(h.pixel(20 + j, 20 + i), grey(255 * (100 - g) / 100)) << i << "," << j;
        }
    EXPECT_EQ(h.pixel(20, 20), kWhite);
    EXPECT_EQ(h.pixel(25, 30), grey(127));
}

TEST(BrushEffects, LeftToRightOnTrueColourAndPaletteImages) {
    // True colour: the left column is pure brush, the right one 10 %.
    PaintHarness t(24, 32, 16);
    t.installBrush(block(10, 3, kBlack));
    useGradient(t.state, kLeftToRight, 100, 0);
    t.state.chooseTool(ToolId::Paint);
    t.click(14, 8);  // handle (6, 2): columns 10 ... 19
    EXPECT_EQ(t.pixel(10, 8), kBlack);
    // Column j = 9 has opacity 10. The pixel is 255 * 90 / 100 = 229, truncated.
    EXPECT_EQ(t.pixel(19, 8), grey(229));
    EXPECT_EQ(t.pixel(15, 8), grey(127));  // j = 5: 50 %

    // Palette: the formulas trade, the left column keeps the image colour
    // and the right one gets 90 %.
    PaintHarness p(8, 32, 16);
    Palette pal = p.image().GetPalette();
    // Entry 2 is set to grey 25 so that the 90 % result has a palette entry of its own to land on.
    pal.setColour(2, grey(25));
    p.image().SetPalette(pal);
    p.installBrush(block(10, 3, 1));
    useGradient(p.state, kLeftToRight, 100, 0);
    p.state.chooseTool(ToolId::Paint);
    p.click(14, 8);
    EXPECT_EQ(p.pixel(10, 8), 0u);
    EXPECT_EQ(p.pixel(19, 8), 2u);
}

// The brush is 10 x 10 with From 100 and To 0. Left to right at j = 9 gives 100 + trunc(-100 / 10
// * 9) = 10. Top to bottom at i = 3 gives 70. The palette rows expect the mirrored values: 90, 10,
// 30 and 70.
TEST(BrushEffects, OpacityFormulas) {
    BrushEffectSettings fx;
    fx.transparencyMode = 0;
    fx.from = 100;
    fx.to = 0;
    struct Case {
        int type;
        bool palette;
        int i, j;
        int expected;
    };
    const Case cases[] = {
        {kLeftToRight, false, 0, 9, 10},  {kRightToLeft, false, 0, 9, 90}, {kTopToBottom, false, 3, 0, 70},
        {kBottomToTop, false, 3, 0, 30},  {kLeftToRight, true, 0, 9, 90},  {kRightToLeft, true, 0, 9, 10},
        {kTopToBottom, true, 3, 0, 30},   {kBottomToTop, true, 3, 0, 70},  {kCentreOutwards, true, 5, 5, 100},
        {kCentreOutwards, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fx.controlledType = c.type;
        EXPECT_EQ(effectOpacity(fx, c.palette, c.i, c.j, 10, 10), c.expected) << c.type << " " << c.palette;
    }
    // A brush one pixel high has radius 0: From within it, To beyond.
    fx.controlledType = kCentreOutwards;
    // Column 2 is the middle of a 5-wide brush, so it lies within radius 0. Column 0 does not.
    EXPECT_EQ(effectOpacity(fx, false, 0, 2, 5, 1), 100);
    EXPECT_EQ(effectOpacity(fx, false, 0, 0, 5, 1), 0);
    // Truncation of the increment: 100 + trunc(-100 / 3 * 1) = 67.
    fx.controlledType = kLeftToRight;
    EXPECT_EQ(effectOpacity(fx, false, 0, 1, 3, 1), 67);
}

// Only (0, 0) is stamped. Its four samples are three whites and the black at (1, 0): (255 * 3 + 0)
// / 4 = 191. A neighbour outside the image counts as the white pixel itself.
TEST(BrushEffects, SmoothAtTheBorderUsesThePixelItself) {
    PaintHarness h(24, 16, 16);
    h.setPixel(1, 0, kBlack);
    h.state.settings.brushEffectsOn = true;
    h.state.settings.effects.fxType = kFxSmooth;
    h.state.chooseTool(ToolId::Paint);  // Single Pixel with effects stamps the brush
    h.click(0, 0);
    EXPECT_EQ(h.pixel(0, 0), grey((255 + 255 + 0 + 255) / 4));
    EXPECT_EQ(h.pixel(1, 0), kBlack);
}

// Effects are on but the type is None, so a stroke with shape 1033 must leave the picture
// untouched.
TEST(BrushEffects, NoneChangesNoPixel) {
    PaintHarness h(24, 32, 32);
    h.state.settings.brushEffectsOn = true;
    h.state.settings.effects.fxType = kFxNone;
    h.state.chooseShape(1033);
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{3, 3}, {28, 20}, {10, 30}});
    EXPECT_EQ(h.count(kWhite), 32 * 32);
}

// A 4-bit picture has 16 colours. Row 16 is filled with index 3, which is marked protected, and
// the stencil is on. A diagonal tint stroke then crosses that row.
TEST(BrushEffects, PaletteResultsStayInsideTheFrameColoursAndSpareProtectedIndexes) {
    PaintHarness h(4, 32, 32);
    Palette pal = h.image().GetPalette();
    pal.setColour(200, grey(127));  // the exact mix, but beyond 16 colours
    h.image().SetPalette(pal);
    // The stroke from (4, 4) to (28, 28) passes through this row, so the stencil is tested on the
    // stroke path.
    for (int x = 0; x < 32; ++x) h.setPixel(x, 16, 3);
    h.doc.colourFlags[3] = 1;
    h.state.settings.stencilOn = true;
    useTint(h.state, 50);
    h.state.chooseShape(1040);
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{4, 4}, {28, 28}});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_LT(h.pixel(x, y), 16u);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(h.pixel(x, 16), 3u);
    EXPECT_EQ(h.pixel(10, 10), 8u);  // 0x555555 is the nearest of the 16 to grey 127
}

// With opacity 0 the finished stroke must change nothing. During the drag, the preview draws the
// opaque black brush, and releasing the button must remove it and clear the stroke's in-progress
// flag.
TEST(BrushEffects, EffectStrokeLeavesNoPreviewBehind) {
    PaintHarness h(24, 32, 32);
    useTint(h.state, 0);  // fully transparent: nothing may change
    h.state.chooseShape(1040);
    h.state.chooseTool(ToolId::Paint);
    h.down(10, 10);
    h.moveTo(20, 12, kLeftButton);
    EXPECT_GT(h.count(kBlack), 0) << "the opaque brush shows where the stroke is";
    h.up(20, 12);
    EXPECT_EQ(h.count(kWhite), 32 * 32);
    EXPECT_FALSE(h.state.engine.effectStroke.inProgress);
}

}  // namespace
}  // namespace pixmara
