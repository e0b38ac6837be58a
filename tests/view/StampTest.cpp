#include <gtest/gtest.h>

#include "support/PaintHarness.h"

namespace pixmara {
namespace {

using test::PaintHarness;

TEST(Stamp, RightButtonPaintsTheBrushShapeInTheBackgroundColour) {
    // Palette: a grabbed L-shaped brush of two colours over a field of 9.
    PaintHarness h(8, 32, 32);
    h.fill(9);
    h.installBrush({{4, 0}, {6, 5}});
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{10, 10}, {12, 10}}, kRightButton);
    // Handle (2, 2): the brush's top-left is at the point itself.
    for (int x = 10; x <= 12; ++x) {
        EXPECT_EQ(h.pixel(x, 11), 0u) << x;  // bottom row: both pixels opaque
        EXPECT_EQ(h.pixel(x, 10), 0u) << x;  // top-left opaque at every step
    }
    EXPECT_EQ(h.pixel(13, 10), 9u);  // the transparent top-right at the last point
    EXPECT_EQ(h.pixel(13, 11), 0u);
    EXPECT_EQ(h.count(4) + h.count(5) + h.count(6), 0);

    // True colour: the same with colours.
    PaintHarness t(24, 32, 32);
    const uint32_t white = 0xFFFFFF, red = 0x0000FF, green = 0x00FF00;
    t.fill(green);
    t.installBrush({{red, white, red}});
    t.state.chooseTool(ToolId::Paint);
    t.click(10, 10, kRightButton);
    // Handle (2, 1): the brush covers columns 9 ... 11.
    EXPECT_EQ(t.pixel(9, 10), white);
    EXPECT_EQ(t.pixel(10, 10), green);
    EXPECT_EQ(t.pixel(11, 10), white);
    EXPECT_EQ(t.pixel(12, 10), green);
    EXPECT_EQ(t.count(red), 0);
}

TEST(Stamp, PaletteImagesNeverReceiveIndexesBeyondTheirColours) {
    struct Case {
        int depth;
        int limit;
    };
    for (const Case c : {Case{4, 16}, Case{1, 2}}) {
        PaintHarness h(c.depth, 16, 16);
        h.installBrush({{1, 15, 16, 200, 2}});
        h.state.chooseTool(ToolId::Paint);
        h.click(8, 8);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) EXPECT_LT(int(h.pixel(x, y)), c.limit) << c.depth;
        EXPECT_EQ(h.pixel(6, 8), 1u);
        if (c.depth == 4) {
            EXPECT_EQ(h.pixel(7, 8), 15u);
        }
    }
    // Plain pixels with a foreground beyond the colours are not written either.
    PaintHarness h(4, 16, 16);
    h.doc.foreground = 40;
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{2, 2}, {10, 2}});
    EXPECT_EQ(h.count(40), 0);
}

TEST(Stamp, StencilProtectsIndexesOnPaletteImagesOnly) {
    PaintHarness h(8, 32, 32);
    for (int x = 0; x < 32; ++x) h.setPixel(x, 10, 3);  // a protected line
    h.doc.colourFlags[3] = 1;
    h.state.chooseTool(ToolId::SymmetryPattern);  // toggles only
    h.state.chooseTool(ToolId::SymmetryPattern);
    h.state.chooseTool(ToolId::ColourStencil);
    ASSERT_TRUE(h.state.settings.stencilOn);
    h.state.chooseTool(ToolId::Paint);
    // Plain pixels (palette brush mode 0) across the line.
    h.stroke({{5, 5}, {5, 20}});
    EXPECT_EQ(h.pixel(5, 10), 3u);
    EXPECT_EQ(h.pixel(5, 9), 1u);
    // Stamps of a shaped brush, left and right button.
    h.state.chooseShape(1040);  // 5 x 5
    h.stroke({{15, 5}, {15, 20}});
    h.stroke({{25, 5}, {25, 20}}, kRightButton);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(h.pixel(x, 10), 3u) << x;
    EXPECT_EQ(h.pixel(15, 11), 1u);

    // True colour: the flags are ignored.
    PaintHarness t(24, 32, 32);
    t.doc.colourFlags.fill(1);
    t.state.chooseTool(ToolId::ColourStencil);
    t.state.chooseTool(ToolId::Paint);
    t.stroke({{5, 5}, {5, 20}});
    EXPECT_EQ(t.count(0x000000), 16);
}

TEST(Stamp, AntiAliasBlendsTheEndsOfEveryRun) {
    PaintHarness h(24, 16, 16);
    h.state.settings.brushAntiAlias = true;
    h.state.chooseShape(1040);  // 5 x 5 black
    h.state.chooseTool(ToolId::Paint);
    h.click(8, 8);
    // Brush rectangle 6..10: the outer ring is half black over white, the
    // inside pure black.
    for (int y = 6; y <= 10; ++y)
        for (int x = 6; x <= 10; ++x) {
            const bool ring = x == 6 || x == 10 || y == 6 || y == 10;
            EXPECT_EQ(h.pixel(x, y), ring ? 0x7F7F7Fu : 0u) << x << "," << y;
        }
    EXPECT_EQ(h.count(0xFFFFFF), 16 * 16 - 25);
}

TEST(Stamp, AntiAliasRoundBrushBlendsOnlyItsEdge) {
    PaintHarness h(24, 16, 16);
    h.state.settings.brushAntiAlias = true;
    h.state.chooseShape(1027);  // Diam 3: a plus sign
    h.state.chooseTool(ToolId::Paint);
    h.click(8, 8);
    // Every pixel of the plus starts or ends a run.
    EXPECT_EQ(h.count(0x7F7F7F), 4);
    EXPECT_EQ(h.pixel(8, 7), 0x7F7F7Fu);
    EXPECT_EQ(h.pixel(7, 8), 0x7F7F7Fu);
    EXPECT_EQ(h.count(0xFFFFFF), 16 * 16 - 5);
}

TEST(Stamp, BrushPartlyOutsideTheImageIsClipped) {
    for (bool antiAlias : {false, true}) {
        PaintHarness h(24, 8, 8);
        h.state.settings.brushAntiAlias = antiAlias;
        h.state.chooseShape(1037);  // Diam 31 over a tiny image
        h.state.chooseTool(ToolId::Paint);
        h.click(0, 0);
        h.click(7, 7);
        EXPECT_EQ(h.count(0xFFFFFF), 0) << antiAlias;
    }
}

}  // namespace
}  // namespace pixmara
