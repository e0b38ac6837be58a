/*
 * Paints with and switches brushes through a PaintHarness, whose PainterState (state) owns the
 * Brush and whose image the clicks and drags paint into. Built-in shapes are chosen by number,
 * grabbed brushes are installed from pixel rows, and the checks read the active BrushSet, the
 * brush mode and the painted pixels. Brush state depends on picture depth, and choosing a shape,
 * going to a single pixel or single colour keeps the old brush as the previous one, which
 * restorePreviousBrush brings back. The custom-size tool turns a drag into a square brush, and
 * enlarge and shrink refuse brushes that are not grabbed or not in use.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "brush/Brush.h"
#include "support/PaintHarness.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// Both lists are taken by value and sorted by row, then column, so the comparison ignores order
// and the callers' lists are left as they were.
bool samePoints(std::vector<Point> a, std::vector<Point> b) {
    auto less = [](Point p, Point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

TEST(BrushPlacement, BuiltInShapesAtTenTen) {
    struct Case {
        int shape;
        std::vector<Point> covered;
    };
    // Shape 1300 is one pixel, 1027 a five-pixel cross around the click, and 1028 a 2 x 2 block
    // whose top-left is the click.
    const std::vector<Case> cases = {
        {1300, {{10, 10}}},
        {1027, {{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}}},
        {1028, {{10, 10}, {11, 10}, {10, 11}, {11, 11}}},
    };
    for (int depth : {8, 24}) {
        for (const Case& c : cases) {
            PaintHarness h(depth, 32, 32);
            h.state.chooseTool(ToolId::Paint);
            h.state.chooseShape(c.shape);
            h.click(10, 10);
            // On the palette picture the ink is index 1; on the true-colour one it is colour 0.
            const uint32_t black = depth == 24 ? 0x000000u : 1u;
            EXPECT_TRUE(samePoints(h.pointsWith(black), c.covered)) << "shape " << c.shape << " depth " << depth;
        }
    }
}

TEST(BrushPlacement, HandlePointIsHalfSizePlusOne) {
    PaintHarness h(24);
    h.state.chooseShape(1037);  // Diam 31
    const BrushSet& s = h.state.activeBrush();
    EXPECT_EQ(s.width, 31);
    EXPECT_EQ(s.handleX, 16);
    // left is 40 + 16 - 31 = 25. For the 2-wide shape, handleX 2 gives a left equal to the click
    // x, which is why 1028 above covers (10, 10) to (11, 11).
    EXPECT_EQ(s.left(40), 40 + 16 - 31);
    h.state.chooseShape(1028);
    EXPECT_EQ(h.state.activeBrush().handleX, 2);
}

TEST(BrushModel, EachDepthStartsWithItsOwnModeAndSwapsOnActivation) {
    // A palette picture starts with no brush, a true-colour one with a built-in shape.
    PaintHarness palette(8);
    EXPECT_EQ(palette.state.brush.mode, kBrushNone);
    PaintHarness trueColour(24);
    EXPECT_EQ(trueColour.state.brush.mode, kBrushBuiltIn);

    // Choose Diam 5 on the palette image, then move to a true-colour frame and back.
    palette.state.chooseShape(1031);
    AnimFrame* tc = palette.doc.CreateFrames(1);
    tc->image.Create(24, 16, 16);
    tc->depth = 24;
    palette.state.bind(&palette.doc, tc, &palette);
    // The true-colour frame has its own selection, shape 1300. Binding back to the palette frame
    // brings back its Diam 5.
    EXPECT_EQ(palette.state.brush.mode, kBrushBuiltIn);
    EXPECT_EQ(palette.state.brush.selectedShape, 1300);
    palette.state.bind(&palette.doc, palette.frame, &palette);
    EXPECT_EQ(palette.state.brush.selectedShape, 1031);
}

TEST(BrushModel, RestorePreviousDiffersBetweenPaletteAndTrueColour) {
    for (int depth : {8, 24}) {
        PaintHarness h(depth);
        const uint32_t ink = depth == 24 ? 0x000000u : 1u, paper = depth == 24 ? 0xFFFFFFu : 0u;
        h.installBrush({{ink, ink, ink, ink}});  // a grabbed 4 x 1 brush
        h.state.chooseTool(ToolId::Paint);
        h.click(20, 20);
        // Choosing a shape keeps the grabbed brush, already used for a click, as the previous one.
        h.state.chooseShape(1031);  // Diam 5: the grabbed brush is saved as previous
        EXPECT_EQ(h.state.activeBrush().width, 5);
        h.state.restorePreviousBrush();
        EXPECT_EQ(h.state.activeBrush().width, 4) << depth;
        EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
        // A second restore differs by depth: palette swaps back to the shape, and true colour
        // stays on the grabbed brush.
        h.state.restorePreviousBrush();
        if (depth == 8)
            EXPECT_EQ(h.state.activeBrush().width, 5) << "the Diam 5 shape became the previous brush";
        else
            EXPECT_EQ(h.state.activeBrush().width, 4) << "true colour keeps the grabbed brush";
        (void)paper;
    }
}

TEST(BrushModel, RestoreWithoutPreviousDoesNothing) {
    PaintHarness h(8);
    h.state.chooseShape(1031);
    // With no previous brush kept, the Diam 5 shape and built-in mode stay.
    h.state.restorePreviousBrush();
    EXPECT_EQ(h.state.activeBrush().width, 5);
    EXPECT_EQ(h.state.brush.mode, kBrushBuiltIn);
}

TEST(BrushModel, BackgroundChangeKeepsGrabbedTransparency) {
    PaintHarness h(8);
    h.installBrush({{0, 5, 0}});  // index 0 is the background: transparent ends
    h.doc.background = 7;
    h.state.coloursChanged();
    h.fill(3);
    h.state.chooseTool(ToolId::Paint);
    // The 3-wide brush has handle 3 / 2 + 1 = 2 and left 10 + 2 - 3 = 9, so its pixels land on x 9
    // to 11. The ends stay transparent after the background moves to 7, and the filled 3 shows
    // through.
    h.click(10, 10);
    EXPECT_EQ(h.pixel(9, 10), 3u);
    EXPECT_EQ(h.pixel(10, 10), 5u);
    EXPECT_EQ(h.pixel(11, 10), 3u);
}

TEST(BrushModel, ForegroundChangeRepaintsBuiltInShape) {
    PaintHarness h(24);
    h.state.chooseShape(1032);  // Diam 7
    h.doc.trueColourTable[h.doc.foreground] = 0x0000FF;  // red
    h.state.coloursChanged();
    h.state.chooseTool(ToolId::Paint);
    h.click(20, 20);
    // Diam 7 covers rows of 3, 5, 7, 7, 7, 5 and 3 pixels, 37 in all, each in the new foreground.
    EXPECT_EQ(h.count(0x0000FF), 3 + 5 + 7 + 7 + 7 + 5 + 3);
}

TEST(BrushModel, SingleColourPaintsEveryOpaquePixelInForeground) {
    PaintHarness h(8);
    h.installBrush({{4, 0, 6}});
    h.state.singleColour();
    EXPECT_TRUE(h.state.brush.singleColour);
    h.state.chooseTool(ToolId::Paint);
    h.click(10, 10);
    // Opaque 4 and 6 paint as index 1; the transparent 0 leaves the pixel at 0.
    EXPECT_EQ(h.pixel(9, 10), 1u);
    EXPECT_EQ(h.pixel(10, 10), 0u);
    EXPECT_EQ(h.pixel(11, 10), 1u);
    // The brush before was kept as the previous one.
    h.state.restorePreviousBrush();
    EXPECT_FALSE(h.state.brush.singleColour);
    // The brush kept as previous is the multicoloured one, so its first pixel is 4 again.
    EXPECT_EQ(h.state.activeBrush().pixels()[0], 4);
}

TEST(BrushModel, CustomBrushIsAtMostHundredPixels) {
    // Both shape numbers lead to the custom-size tool, which a completed drag turns back into
    // Paint.
    for (int shape : {1046, 1038}) {
        PaintHarness h(24, 400, 400);
        h.state.chooseShape(shape);
        EXPECT_EQ(h.state.currentId(), ToolId::CustomBrushSize);
        h.down(200, 200);
        h.moveTo(390, 220, kLeftButton);
        EXPECT_TRUE(h.state.engine.rubberBand.active);
        h.up(390, 220);
        EXPECT_EQ(h.state.currentId(), ToolId::Paint);
        EXPECT_EQ(h.state.brush.mode, kBrushCustom);
        // The drag spans 190 across and 20 down, yet both sides are 100, the cap.
        EXPECT_EQ(h.state.activeBrush().width, 100);
        EXPECT_EQ(h.state.activeBrush().height, 100);
        EXPECT_EQ(h.count(0x000000), 0) << "the rubber band never touches the image";
    }
}

TEST(BrushModel, CustomSquareFromSmallDrag) {
    PaintHarness h(24);
    h.state.chooseShape(1046);
    h.down(30, 30);
    h.moveTo(33, 31, kLeftButton);
    h.up(33, 31);
    // A drag of 3 across and 1 down gives a 6-wide brush, and one click paints 36 pixels, a full 6
    // x 6 square.
    EXPECT_EQ(h.state.activeBrush().width, 6);
    h.click(30, 30);
    EXPECT_EQ(h.count(0x000000), 36);
}

TEST(BrushModel, InstallRejectsFramesOfTheWrongSize) {
    Brush b;
    // Three bytes for a 2 x 2 brush are refused, and the set is left as never chosen; four are
    // taken.
    b.install(false, {{1, 2, 3}}, 2, 2, 2, 2, std::nullopt, 0);
    EXPECT_TRUE(b.paletteSet.neverChosen);
    b.install(false, {{1, 2, 3, 4}}, 2, 2, 2, 2, std::nullopt, 0);
    EXPECT_TRUE(b.paletteSet.usable());
    EXPECT_EQ(b.mode, kBrushGrabbed);
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

TEST(BrushModel, EnlargeAndShrinkRefusalsAndSizes) {
    test::PaintHarness h(8);
    std::vector<std::pair<int, int>> asked;
    // The callback only records the asked size, so the brush stays 3 x 2 for the shrink below.
    h.state.resizeBrush = [&](PainterState&, int w, int hgt) { asked.push_back({w, hgt}); };
    h.state.chooseShape(1031);
    h.state.enlargeBrush();
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    // Diam 5 is a built-in shape, not a grabbed brush, so enlarging is refused with a message.
    EXPECT_EQ(h.prompter.messages()[0].caption, "No Brush To Deform");
    EXPECT_EQ(h.prompter.messages()[0].text, "The current brush is not a grabbed brush.\nPlease grab a brush first.");

    h.installBrush({{1, 1, 1}, {1, 1, 1}});
    h.state.chooseTool(ToolId::Text);
    // Shrinking a grabbed brush while the Text tool is chosen is refused with a second message.
    h.state.shrinkBrush();
    EXPECT_EQ(h.prompter.messages().at(1).caption, "Brush Not Active");

    h.state.chooseTool(ToolId::Paint);
    h.state.enlargeBrush();
    h.state.shrinkBrush();  // 3 x 2: too low to shrink
    // Enlarging 3 x 2 asks for 5 x 4. The shrink of the still 3 x 2 brush asks nothing and adds no
    // message.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 4}}));
    EXPECT_EQ(h.prompter.messages().size(), 2u);
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

TEST(BrushModel, UseSinglePixelBrushKeepsTheGrabbedBrushForR) {
    test::PaintHarness h(24);
    h.installBrush({{0x000000, 0x000000}});
    h.state.chooseTool(ToolId::Fill);
    h.state.useSinglePixelBrush();  // "E"
    // The single pixel brush also switches from Fill to Paint, and keeps the grabbed 2-wide brush
    // as previous.
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_EQ(h.state.brush.mode, kBrushBuiltIn);
    EXPECT_EQ(h.state.activeBrush().width, 1);
    h.state.restorePreviousBrush();  // "R"
    EXPECT_EQ(h.state.activeBrush().width, 2);
    EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
}

}  // namespace
}  // namespace pixmara
