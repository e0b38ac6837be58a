// Fill, Spray and Crop driven through the mouse protocol of PainterState,
// with their undo steps recorded into the document's ring.

#include <gtest/gtest.h>

#include <cstring>

#include <set>
#include <utility>

#include "platform/Random.h"
#include "support/PaintHarness.h"
#include "view/shapes/Spray.h"

namespace pixmara {
namespace {

using test::PaintHarness;

std::set<std::pair<int, int>> asSet(const std::vector<Point>& points) {
    // A set of pairs, so comparisons ignore the order and any repeats of the points.
    std::set<std::pair<int, int>> s;
    for (const Point& p : points) s.insert({p.x, p.y});
    return s;
}

TEST(FillTool, FillsTheRegionAndUndoTakesItBack) {
    PaintHarness h(24, 16, 8);
    const uint32_t white = makeColour(255, 255, 255), black = 0;
    h.fill(white);
    // The black column at x = 8 splits the 16x8 image: columns 0..7 hold 64 pixels and columns
    // 9..15 hold 56.
    for (int y = 0; y < 8; ++y) h.setPixel(8, y, black);  // a wall down column 8
    h.doc.foreground = 5;
    const uint32_t fg = h.doc.trueColourTable[5];
    h.state.chooseTool(ToolId::Fill);
    h.click(2, 3);
    EXPECT_EQ(h.count(fg), 8 * 8) << "the left half, up to the wall";
    EXPECT_EQ(h.count(white), 7 * 8);
    // The fill recorded one step and it changed the image, so it is not counted as unchanged.
    EXPECT_EQ(h.undoSteps, 1);
    EXPECT_EQ(h.unchangedSteps, 0);

    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.count(fg), 0);
    // Undo leaves every pixel white except the eight of the wall.
    EXPECT_EQ(h.count(white), 15 * 8);
}

TEST(FillTool, TheRightButtonFillsWithTheBackgroundColour) {
    PaintHarness h(8, 8, 8);
    h.doc.background = 6;
    h.state.chooseTool(ToolId::Fill);
    // The whole image of index 0 is one region, so the right-button fill turns all 64 pixels into
    // background index 6.
    h.click(1, 1, kRightButton);
    EXPECT_EQ(h.count(6), 64);
}

TEST(FillTool, FillingAPixelWithItsOwnColourChangesNothingButLeavesAnUndoStep) {
    PaintHarness h(8, 8, 8);
    h.fill(1);  // the foreground index
    h.doc.setModified(false);
    h.state.chooseTool(ToolId::Fill);
    h.click(3, 3);
    EXPECT_EQ(h.count(1), 64);
    // An undoCount of 0 here means one step is held.
    EXPECT_EQ(h.doc.undo.undoCount, 0) << "one step to undo";
    EXPECT_EQ(h.unchangedSteps, 1);
    EXPECT_EQ(h.doc.undo.bytesHeld(), 0u) << "the step holds no copy of an image nothing changed";
    EXPECT_TRUE(h.doc.isModified());

    // Undo still reports an exchange for the empty step and leaves nothing more to undo.
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.count(1), 64);
    EXPECT_FALSE(h.doc.undo.canUndo());
}

TEST(FillTool, AProtectedColourWithTheStencilOnIsNotFilled) {
    PaintHarness h(8, 8, 8);
    // Index 0 is the colour of the whole image, so with the stencil on the fill finds nothing it
    // may change.
    h.doc.colourFlags[0] = 1;  // the image's colour is protected
    h.state.settings.stencilOn = true;
    h.state.chooseTool(ToolId::Fill);
    h.click(3, 3);
    EXPECT_EQ(h.count(0), 64);
    EXPECT_EQ(h.unchangedSteps, 1);

    h.state.settings.stencilOn = false;  // the same fill with the stencil off
    h.click(3, 3);
    EXPECT_EQ(h.count(1), 64);
    // The stencil-off fill changed all 64 pixels and is not counted as unchanged, so the counter
    // stays at the one from before.
    EXPECT_EQ(h.unchangedSteps, 1);
}

TEST(FillTool, AFillOutsideTheImageDoesNothing) {
    PaintHarness h(8, 8, 8);
    h.state.chooseTool(ToolId::Fill);
    // One column left of the image, then one row past the bottom of an 8-high image.
    h.click(-1, 3);
    h.click(3, 8);
    EXPECT_EQ(h.count(0), 64);
}

struct SprayFixture : ::testing::Test {
    // The state draws from the fixture's generator, seeded with 7, so the tests can predict each
    // burst.
    SprayFixture() : h(24, 64, 64), random(7) {
        h.state.chooseShape(1300);  // Single Pixel: one stamp, one pixel
        h.state.random = &random;
        h.state.settings.spraySize = 5;
        h.state.settings.sprayDensity = 20;
        h.state.chooseTool(ToolId::Spray);
    }
    // The points one burst at p puts down, from a generator in the state
    // `random` is in now.
    std::set<std::pair<int, int>> burst(platform::LcgRandom copy, Point p) {
        // The generator is taken by value. Passing the fixture's one predicts the next burst the
        // state will spray, without moving the fixture's generator on.
        return asSet(sprayBurst(copy, p, h.state.settings.spraySize, h.state.settings.sprayDensity));
    }
    uint32_t fg() const { return h.doc.trueColourTable[h.doc.foreground]; }

    PaintHarness h;
    platform::LcgRandom random;
};

// The press records a step but sprays nothing. Each still tick, and each drag move with the button
// held, sprays one burst of 20 points, the density, at the cursor.
TEST_F(SprayFixture, ThePressSpraysNothingTheDragAndTheStillTicksSpray) {
    h.down(32, 32);
    EXPECT_EQ(h.count(fg()), 0);
    EXPECT_EQ(h.undoSteps, 1);

    // Predicted before the tick, since the tick moves the fixture's generator past this burst.
    const auto first = burst(random, {32, 32});
    h.state.tools.still(32, 32);
    EXPECT_EQ(asSet(h.pointsWith(fg())), first);

    const auto second = burst(random, {20, 40});
    const uint64_t before = h.state.engine.stampCount;
    h.moveTo(20, 40, kLeftButton);
    EXPECT_EQ(h.state.engine.stampCount - before, 20u) << "one stamp per point";
    auto both = first;
    both.insert(second.begin(), second.end());
    EXPECT_EQ(asSet(h.pointsWith(fg())), both);

    // The button comes up. A still tick after that stamps nothing.
    h.up(20, 40);
    const uint64_t afterUp = h.state.engine.stampCount;
    h.state.tools.still(20, 40);
    EXPECT_EQ(h.state.engine.stampCount, afterUp) << "no spraying once the button is up";
}

TEST_F(SprayFixture, TheRightButtonSpraysTheBackgroundColour) {
    h.fill(makeColour(1, 2, 3));
    const uint32_t bg = h.doc.trueColourTable[h.doc.background];
    const auto points = burst(random, {10, 10});
    h.down(10, 10, kRightButton);
    h.state.tools.still(10, 10);
    EXPECT_EQ(asSet(h.pointsWith(bg)), points);
    EXPECT_EQ(h.count(fg()), 0);
}

// With tile symmetry on, every still tick stamps each of the 20 points 121 times.
TEST_F(SprayFixture, StillTicksGoThroughTheSymmetryPattern) {
    h.state.settings.symmetryOn = true;
    h.state.settings.symmetryStyle = kSymmetryTile;
    h.state.settings.symmetryWidth = h.state.settings.symmetryHeight = 30;
    h.down(10, 10);
    const uint64_t before = h.state.engine.stampCount;
    h.state.tools.still(10, 10);
    EXPECT_EQ(h.state.engine.stampCount - before, 121u * 20u);
    // Tiles at 10, 40 (and 70, outside) on both axes: four of them show.
    bool nearEach[2][2] = {};
    for (const Point& p : h.pointsWith(fg())) {
        ASSERT_TRUE(p.x % 30 >= 5 && p.x % 30 <= 15 && p.y % 30 >= 5 && p.y % 30 <= 15)
            << p.x << "," << p.y << " lies within 5 of a tile centre";
        // The assert above limits p.x and p.y to 5..15 and 35..45 inside a 64-wide image, so p /
        // 30 is always 0 or 1.
        nearEach[p.x / 30][p.y / 30] = true;
    }
    EXPECT_TRUE(nearEach[0][0] && nearEach[0][1] && nearEach[1][0] && nearEach[1][1]);
}

// A 20x10 image of index 4 is cropped from (0, 0) to (29, 9), far edges inclusive. The width
// becomes 30, the height stays 10, and the ten new columns take background index 2.
TEST(CropToolDrag, ARectangleTenPixelsPastTheRightEdgeWidensTheImageByTen) {
    PaintHarness h(8, 20, 10);
    h.fill(4);
    h.doc.background = 2;
    h.state.chooseTool(ToolId::Crop);
    h.down(0, 0);
    h.moveTo(15, 5, kLeftButton);
    EXPECT_TRUE(h.state.engine.rubberBand.active);
    // The drag's end, not the 15, 5 on the way, decides the crop.
    h.moveTo(29, 9, kLeftButton);
    h.up(29, 9);
    EXPECT_EQ(h.image().Width(), 30);
    EXPECT_EQ(h.image().Height(), 10);
    EXPECT_EQ(h.frame->width, 30);
    EXPECT_EQ(h.count(4), 20 * 10);
    EXPECT_EQ(h.count(2), 10 * 10) << "the new area takes the background colour";
    // The frame window was fitted once to the new size.
    EXPECT_EQ(h.clampFrames, 1);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    // After the crop the rubber band is gone and the tool's rectangle is empty.
    EXPECT_TRUE(h.state.currentTool()->rect.empty());

    // A one-frame crop can be undone.
    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.image().Width(), 20);
    EXPECT_EQ(h.frame->width, 20);
    EXPECT_EQ(h.count(4), 20 * 10);
}

// A press and release at one point crops nothing, fits no frame window and records no step.
TEST(CropToolDrag, AClickWithoutADragDoesNothing) {
    PaintHarness h(8, 20, 10);
    h.state.chooseTool(ToolId::Crop);
    h.click(5, 5);
    EXPECT_EQ(h.image().Width(), 20);
    EXPECT_EQ(h.clampFrames, 0);
    EXPECT_FALSE(h.doc.undo.canUndo());
}

// Two frames. The crop from (2, 2) to (11, 7), far edges inclusive, gives 10x6, and the ring is
// emptied, including the earlier paint step.
TEST(CropToolDrag, CroppingAMultiFrameDocumentLeavesNothingToUndo) {
    PaintHarness h(8, 20, 10);
    h.addFrames(1);
    h.state.chooseTool(ToolId::Paint);
    h.click(3, 3);
    ASSERT_TRUE(h.doc.undo.canUndo());
    h.state.chooseTool(ToolId::Crop);
    h.stroke({{2, 2}, {11, 7}});
    EXPECT_EQ(h.image().Width(), 10);
    EXPECT_EQ(h.image().Height(), 6);
    EXPECT_FALSE(h.doc.undo.canUndo());
    EXPECT_EQ(h.edit.undo(), UndoResult::Nothing);
    EXPECT_EQ(h.image().Width(), 10);
    // The crop's top-left corner moved to (0, 0), so the painted (3, 3) shifts by two on each
    // axis.
    EXPECT_EQ(h.pixel(1, 1), 1u) << "the painted pixel, now at (1, 1), stays";
}

}  // namespace
}  // namespace pixmara

namespace pixmara {

// Magnify: clicks zoom at the point (left in, right out); a left drag asks
// for the dragged rectangle, far edges exclusive; a drag back to the start
// is a click. Nothing is painted.
TEST(MagnifyTool, ClicksAndDraggedRectangles) {
    test::PaintHarness h(24, 64, 64);
    h.state.chooseTool(ToolId::Magnify);
    // Copied before the clicks so that every row can be compared afterwards.
    const COXDIB before = *h.state.editedImage();
    h.click(12, 7);
    h.click(20, 21, kRightButton);
    h.down(10, 10);
    h.moveTo(30, 20, kLeftButton);
    h.up(30, 20);
    h.down(5, 5);
    h.moveTo(9, 9, kLeftButton);
    // The drag comes back to the start column, so the rectangle has zero width and the release is
    // treated as a click at (5, 9).
    h.moveTo(5, 9, kLeftButton);
    h.up(5, 9);
    ASSERT_EQ(h.magnifies.size(), 4u);
    EXPECT_EQ(h.magnifies[0].at.x, 12);
    EXPECT_TRUE(h.magnifies[0].left);
    EXPECT_FALSE(h.magnifies[0].rectangle);
    EXPECT_FALSE(h.magnifies[1].left);
    ASSERT_TRUE(h.magnifies[2].rectangle);
    const ToolRect r = *h.magnifies[2].rectangle;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_FALSE(h.magnifies[3].rectangle);  // zero width
    EXPECT_EQ(h.magnifies[3].at.y, 9);
    const COXDIB& after = *h.state.editedImage();
    // 64 * 3 bytes is one full row of the 24-bit, 64-wide image.
    for (int y = 0; y < 64; ++y) EXPECT_EQ(std::memcmp(before.Row(y), after.Row(y), 64 * 3), 0) << y;
}

}  // namespace pixmara
