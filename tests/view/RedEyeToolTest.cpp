// The Red Eye Filter tool driven through the mouse protocol: the rectangle
// it reduces, its two undo steps and the settings it reads.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/PaintHarness.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// kRed has red far above green and blue; kReduced keeps its green and blue and lowers red to 40,
// the value each reduced pixel is expected to hold.
constexpr uint32_t kRed = makeColour(220, 30, 50);
constexpr uint32_t kReduced = makeColour(40, 30, 50);

// Pixel lists become ordered sets of (x, y) pairs, so results compare regardless of order and
// repeats.
std::set<std::pair<int, int>> asSet(const std::vector<Point>& points) {
    std::set<std::pair<int, int>> s;
    for (const Point& p : points) s.insert({p.x, p.y});
    return s;
}

// Half-open rectangle: left and top inclusive, right and bottom exclusive, so rectangleArea(1, 5,
// 6, 10) holds 5 x 5 = 25 pixels.
std::set<std::pair<int, int>> rectangleArea(int left, int top, int right, int bottom) {
    std::set<std::pair<int, int>> s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.insert({x, y});
    return s;
}

TEST(RedEyeTool, DragsARectangleOrASquareByTheSquareMode) {
    struct Case {
        int squareMode;
        unsigned buttons;
        std::set<std::pair<int, int>> reduced;
        int undoSteps;
    };
    // From (5, 5) to (2, 9): dx = -3, dy = 4; square mode 0 makes both 4.
    const std::vector<Case> cases = {
        {0, kLeftButton, rectangleArea(1, 5, 6, 10), 2},
        {1, kLeftButton, rectangleArea(2, 5, 6, 10), 2},
        {1, kRightButton, rectangleArea(2, 5, 6, 10), 2},
        // Both buttons: the filter runs once for each, each with its step.
        {1, kLeftButton | kRightButton, rectangleArea(2, 5, 6, 10), 3},
    };
    for (const Case& c : cases) {
        // Square mode times ten plus the button mask names the failing case with one number.
        SCOPED_TRACE(c.squareMode * 10 + int(c.buttons));
        PaintHarness h(24, 16, 16);
        h.fill(kRed);
        h.state.settings.squareMode = c.squareMode;
        ASSERT_TRUE(h.state.chooseTool(ToolId::RedEye));
        // The middle point is only passed through; the rectangle spans from the press (5, 5) to
        // the last point (2, 9).
        h.stroke({{5, 5}, {3, 7}, {2, 9}}, c.buttons);
        EXPECT_EQ(asSet(h.pointsWith(kReduced)), c.reduced);
        // Every pixel outside the expected rectangle must still be kRed, so the filter reached
        // nothing beyond it.
        EXPECT_EQ(h.count(kRed), 16 * 16 - int(c.reduced.size()));
        EXPECT_EQ(h.undoSteps, c.undoSteps);
        EXPECT_FALSE(h.state.engine.rubberBand.active);
    }
}

TEST(RedEyeTool, TheImageIsUntouchedWhileDraggingAndTheRectangleIsClippedToIt) {
    PaintHarness h(24, 16, 12);
    h.fill(kRed);
    h.state.chooseTool(ToolId::RedEye);
    h.down(10, 8);
    // The cursor is dragged past the image's right and bottom edges while the left button is held.
    h.moveTo(30, 40, kLeftButton);
    EXPECT_TRUE(h.state.engine.rubberBand.active);
    EXPECT_EQ(h.count(kRed), 16 * 12) << "only the band image shows the rectangle";
    h.moveTo(-5, -7, kLeftButton);
    // The release point lies above and to the left of the image, so the rectangle runs from the
    // press (10, 8), taken inclusively as right 11 and bottom 9, and is clipped to 0 on both axes.
    h.up(-5, -7);
    // From the press point (inclusive) up and left past the image's corner.
    EXPECT_EQ(asSet(h.pointsWith(kReduced)), rectangleArea(0, 0, 11, 9));
}

TEST(RedEyeTool, OneUseLeavesTwoUndoStepsHoldingThePictureBeforeIt) {
    PaintHarness h(24, 16, 16);
    h.fill(kRed);
    h.state.chooseTool(ToolId::RedEye);
    h.stroke({{2, 2}, {8, 8}});
    // From (2, 2) to (8, 8) with both ends included is 7 columns by 7 rows.
    ASSERT_EQ(h.count(kReduced), 7 * 7);
    EXPECT_EQ(h.undoSteps, 2);
    // Neither step is recorded as an unchanged one, even though the second holds the same picture
    // as the first.
    EXPECT_EQ(h.unchangedSteps, 0);

    // Each undo is expected to report Exchanged, and afterwards nothing is left to undo.
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.count(kRed), 16 * 16) << "the first undo takes the filter back";
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.count(kRed), 16 * 16) << "the second step holds the same picture";
    EXPECT_FALSE(h.doc.undo.canUndo());
}

TEST(RedEyeTool, AClickChangesNothingAndTheSettingsComeFromThePainter) {
    PaintHarness click(24, 8, 8);
    click.fill(kRed);
    click.state.chooseTool(ToolId::RedEye);
    click.click(3, 3);
    EXPECT_EQ(click.count(kRed), 64) << "a click leaves no rectangle";
    // Even with no rectangle, the click still leaves the same two undo steps as a drag.
    EXPECT_EQ(click.undoSteps, 2);

    PaintHarness strict(24, 8, 8);
    strict.fill(kRed);
    strict.state.settings.redEyeSaturation = 100;  // red may dominate fully
    strict.state.chooseTool(ToolId::RedEye);
    strict.stroke({{0, 0}, {7, 7}});
    EXPECT_EQ(strict.count(kRed), 64);

    PaintHarness loose(24, 8, 8);
    // In the lips colour red leads green and blue by less than in kRed; with a saturation setting
    // of 0 every such pixel is still expected to be reduced.
    const uint32_t lips = makeColour(190, 90, 95);
    loose.fill(lips);
    loose.state.settings.redEyeSaturation = 0;
    loose.state.chooseTool(ToolId::RedEye);
    loose.stroke({{0, 0}, {7, 7}});
    EXPECT_EQ(loose.count(lips), 0) << "with no allowance even lips are reduced";
}

}  // namespace
}  // namespace pixmara
