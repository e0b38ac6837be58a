// Line, Curve, the squares and the circles, driven through the mouse
// protocol of PainterState.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/PaintHarness.h"
#include "view/StrokeWalk.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {
namespace {

using test::PaintHarness;

std::set<std::pair<int, int>> asSet(const std::vector<Point>& points) {
    std::set<std::pair<int, int>> s;
    for (const Point& p : points) s.insert({p.x, p.y});
    return s;
}

// Only pixels on the first or last row or column of the half-open rectangle; rectangleBorder(1, 5,
// 6, 10) gives the 16 border pixels of a 5 x 5 square.
std::set<std::pair<int, int>> rectangleBorder(int left, int top, int right, int bottom) {
    std::set<std::pair<int, int>> s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (x == left || x == right - 1 || y == top || y == bottom - 1) s.insert({x, y});
    return s;
}

std::set<std::pair<int, int>> rectangleArea(int left, int top, int right, int bottom) {
    std::set<std::pair<int, int>> s;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.insert({x, y});
    return s;
}

TEST(LineTool, ALineWhoseEndEqualsItsStartPaintsOneStamp) {
    PaintHarness h(8, 16, 16);
    // A 3 x 3 brush of index 4; the expected area 4..6 around the click at (5, 5) shows it is
    // stamped centred.
    h.installBrush({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
    h.state.chooseTool(ToolId::Line);
    const uint64_t before = h.state.engine.stampCount;
    h.click(5, 5);
    // Exactly one stamp: a line of zero length must not stamp its start and end separately.
    EXPECT_EQ(h.state.engine.stampCount - before, 1u);
    EXPECT_EQ(asSet(h.pointsWith(4)), rectangleArea(4, 4, 7, 7));
    EXPECT_EQ(h.undoSteps, 1);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
}

TEST(LineTool, TheDragShowsARubberBandAndTheReleaseDrawsTheLine) {
    PaintHarness h(8, 16, 16);
    h.state.chooseTool(ToolId::Line);
    h.down(2, 2);
    h.moveTo(10, 6, kLeftButton);
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    EXPECT_EQ(h.count(1), 0) << "the image itself is untouched while dragging";
    const RubberBand& band = h.state.engine.rubberBand;
    // White index 0 is bright: the contrast pixel is the darkest index.
    const uint8_t marker = uint8_t(h.state.engine.rubberBand.darkest);
    // The band's end at the cursor shows the contrast index, while the image itself stays
    // unpainted.
    EXPECT_EQ(band.shown(h.image(), 10, 6)[0], marker);
    h.moveTo(10, 2, kLeftButton);
    // Moving the cursor erases the previous band, so (10, 6) shows white index 0 again.
    EXPECT_EQ(band.shown(h.image(), 10, 6)[0], 0) << "the old band is erased";
    EXPECT_EQ(band.shown(h.image(), 10, 2)[0], marker);
    h.up(10, 2);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    // Both ends are included: (2, 2) to (10, 2) paints 9 pixels of row 2.
    EXPECT_EQ(asSet(h.pointsWith(1)), rectangleArea(2, 2, 11, 3));
}

TEST(LineTool, TheRightButtonPaintsInTheBackgroundColour) {
    for (int depth : {8, 24}) {
        SCOPED_TRACE(depth);
        PaintHarness h(depth, 16, 16);
        h.doc.foreground = 1;
        h.doc.background = 3;
        h.state.coloursChanged();
        if (depth == 24) h.state.chooseShape(1300);  // Single Pixel
        const uint32_t other = depth == 24 ? makeColour(1, 2, 3) : 7;
        // In 24-bit, foreground and background are indices into trueColourTable; in 8-bit they are
        // the palette indices themselves.
        const uint32_t fg = depth == 24 ? h.doc.trueColourTable[1] : 1;
        const uint32_t bg = depth == 24 ? h.doc.trueColourTable[3] : 3;
        // Filling with a colour that is neither foreground nor background lets each painted pixel
        // be counted by its colour.
        h.fill(other);
        h.state.chooseTool(ToolId::Line);
        h.stroke({{2, 2}, {10, 2}}, kRightButton);
        EXPECT_EQ(asSet(h.pointsWith(bg)), rectangleArea(2, 2, 11, 3));
        EXPECT_EQ(h.count(fg), 0);
        h.stroke({{2, 5}, {10, 5}}, kLeftButton);
        EXPECT_EQ(asSet(h.pointsWith(fg)), rectangleArea(2, 5, 11, 6));
    }
}

TEST(LineTool, SymmetryRepeatsTheLineForEveryTile) {
    PaintHarness h(8, 64, 64);
    h.state.settings.symmetryOn = true;
    h.state.settings.symmetryStyle = kSymmetryTile;
    h.state.settings.symmetryWidth = h.state.settings.symmetryHeight = 20;
    h.state.chooseTool(ToolId::Line);
    h.stroke({{2, 2}, {4, 2}, {6, 2}});
    std::set<std::pair<int, int>> expected;
    // Tiles start at 0, 20, 40 and 60 on each axis; row 2 fits in all four tile rows, and x from 2
    // to 6 fits whole in three tile columns but only 62 and 63 fit in the one at 60, giving 4 x (5
    // + 5 + 5 + 2) = 68 pixels.
    for (int ty = 0; ty < 64; ty += 20)
        for (int tx = 0; tx < 64; tx += 20)
            for (int x = 2; x <= 6; ++x)
                if (tx + x < 64 && ty + 2 < 64) expected.insert({tx + x, ty + 2});
    EXPECT_EQ(asSet(h.pointsWith(1)), expected);
    EXPECT_EQ(expected.size(), 4u * (5 + 5 + 5 + 2));
}

TEST(SquareTools, DragsRectanglesAndSquares) {
    struct Case {
        ToolId tool;
        int squareMode;
        std::set<std::pair<int, int>> pixels;
    };
    // From (5, 5) to (2, 9): dx = -3, dy = 4; square mode 0 makes both 4.
    const std::vector<Case> cases = {
        {ToolId::UnfilledSquare, 0, rectangleBorder(1, 5, 6, 10)},
        {ToolId::FilledSquare, 0, rectangleArea(1, 5, 6, 10)},
        {ToolId::UnfilledSquare, 1, rectangleBorder(2, 5, 6, 10)},
        {ToolId::FilledSquare, 1, rectangleArea(2, 5, 6, 10)},
    };
    for (const Case& c : cases) {
        // Tool number times ten plus square mode names the failing case.
        SCOPED_TRACE(toInt(c.tool) * 10 + c.squareMode);
        PaintHarness h(8, 16, 16);
        h.state.settings.squareMode = c.squareMode;
        h.state.chooseTool(c.tool);
        h.stroke({{5, 5}, {3, 7}, {2, 9}});
        EXPECT_EQ(asSet(h.pointsWith(1)), c.pixels);
        // Each shape, however long the drag, is a single undo step.
        EXPECT_EQ(h.undoSteps, 1);
    }
}

TEST(SquareTools, TheOutlineIsStampedWithTheBrushTheFilledSquareIsPlain) {
    PaintHarness h(8, 20, 20);
    h.installBrush({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
    h.state.chooseTool(ToolId::UnfilledSquare);
    h.stroke({{5, 5}, {10, 10}});
    // A 3 x 3 brush stamped at every point of the border of 5..10.
    std::set<std::pair<int, int>> stamped;
    // The border runs from 5 to 10 inclusive, and a 3 x 3 stamp on each border point spreads it
    // from 4 to 11, leaving the centre (8, 8) untouched.
    for (const auto& [x, y] : rectangleBorder(5, 5, 11, 11))
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) stamped.insert({x + dx, y + dy});
    EXPECT_EQ(asSet(h.pointsWith(4)), stamped);
    EXPECT_EQ(h.pixel(8, 8), 0u);

    PaintHarness f(8, 20, 20);
    f.installBrush({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
    f.state.chooseTool(ToolId::FilledSquare);
    f.stroke({{5, 5}, {10, 10}});
    // No pixel has brush index 4: the filled square ignores the brush and fills with foreground 1.
    EXPECT_EQ(f.count(4), 0);
    EXPECT_EQ(asSet(f.pointsWith(1)), rectangleArea(5, 5, 11, 11));
}

TEST(SquareTools, AClickWithoutADragDrawsNothing) {
    PaintHarness h(8, 16, 16);
    h.state.chooseTool(ToolId::UnfilledSquare);
    h.click(5, 5);
    // Press and release at one point give an empty rectangle, so nothing is painted.
    EXPECT_EQ(h.count(1), 0);
}

TEST(CircleTools, AFilledCircleFiveAcrossAndNoneDownIsALineOfElevenPixels) {
    PaintHarness h(8, 40, 15);
    h.state.settings.circleMode = 1;  // ellipses allowed
    h.state.chooseTool(ToolId::FilledCircle);
    h.stroke({{20, 7}, {25, 7}});
    // With ellipses allowed, radii of 5 across and 0 down give row 7 from x 15 to 25: 11 pixels.
    EXPECT_EQ(asSet(h.pointsWith(1)), rectangleArea(15, 7, 26, 8));

    // Circle mode 0 turns the same drag into a circle of radius 5.
    PaintHarness c(8, 40, 15);
    c.state.chooseTool(ToolId::FilledCircle);
    c.stroke({{20, 7}, {25, 7}});
    int top = 99, bottom = -1;
    // The painted pixels' topmost and bottommost rows show the vertical extent: 7 minus 5 to 7
    // plus 5.
    for (const Point& p : c.pointsWith(1)) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 12);
}

TEST(CircleTools, TheOutlineStampsEveryPointOfBothPasses) {
    PaintHarness h(24, 24, 24);
    h.state.chooseShape(1300);
    const uint32_t fg = h.doc.trueColourTable[h.doc.foreground];
    h.state.chooseTool(ToolId::UnfilledCircle);
    h.down(10, 10);
    h.moveTo(13, 10, kLeftButton);
    // The count is taken just before the release, so only the stamps of the finished outline are
    // counted; one per outline point is expected.
    const uint64_t before = h.state.engine.stampCount;
    h.up(13, 10);
    const ShapeRect r = ellipseDrag({10, 10}, {13, 10}, true);
    const std::vector<Point> outline = ellipseOutline(r);
    EXPECT_EQ(h.state.engine.stampCount - before, outline.size());
    EXPECT_EQ(asSet(h.pointsWith(fg)), asSet(outline));
}

TEST(CurveTool, BaseLineThenBendThenFinish) {
    PaintHarness h(24, 64, 48);
    h.state.chooseShape(1300);
    const uint32_t fg = h.doc.trueColourTable[h.doc.foreground];
    h.state.chooseTool(ToolId::Curve);
    Tool& curve = *h.state.currentTool();

    // 1. The base line: a rubber band only.
    h.down(10, 30);
    h.moveTo(30, 30, kLeftButton);
    h.moveTo(50, 30, kLeftButton);
    EXPECT_TRUE(h.state.engine.rubberBand.active);
    h.up(50, 30);
    EXPECT_EQ(curve.phase, 1);
    // The mouse stays captured between the base line and the bend, so moves without a button still
    // reach the tool.
    EXPECT_TRUE(h.mouseCaptured);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    EXPECT_EQ(h.count(fg), 0);
    EXPECT_EQ(curve.lineStart, (Point{10, 30}));
    EXPECT_EQ(curve.lineEnd, (Point{50, 30}));
    // The base line records a step marked unchanged, since it painted nothing.
    EXPECT_EQ(h.unchangedSteps, 1) << "the base line changes no pixel and needs no copy";

    // 2. Bending with no button held: a rubber-band curve through the cursor.
    h.moveTo(30, 10);
    EXPECT_EQ(curve.phase, 2);
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    const RubberBand& band = h.state.engine.rubberBand;
    EXPECT_EQ(band.shown(h.image(), 30, 10)[0], 0) << "white pixels get black contrast pixels";
    h.moveTo(30, 20);
    // 255 is the original white, so the previous curve's band pixel is gone.
    EXPECT_EQ(band.shown(h.image(), 30, 10)[0], 255) << "the previous curve is erased";
    EXPECT_EQ(band.shown(h.image(), 30, 20)[0], 0);
    EXPECT_EQ(h.count(fg), 0);

    // 3. The second click finishes at its release point.
    h.down(30, 10);
    EXPECT_EQ(curve.phase, 2) << "the press of the second click is ignored";
    EXPECT_EQ(h.undoSteps, 1) << "the curve's step is recorded at its release, so Escape leaves none";
    h.up(30, 10);
    EXPECT_EQ(h.undoSteps, 2);
    EXPECT_EQ(h.unchangedSteps, 1);
    EXPECT_EQ(curve.phase, 0);
    EXPECT_FALSE(h.mouseCaptured);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    std::set<std::pair<int, int>> expected;
    // The expected curve is built from the base line's ends and a control point derived from them
    // and the release point (30, 10).
    for (const ShapeSegment& s : curveSegments({10, 30}, curveControlPoint({10, 30}, {50, 30}, {30, 10}), {50, 30}))
        walkSegment({s.x0, s.y0}, {s.x1, s.y1}, [&](Point p) { expected.insert({p.x, p.y}); });
    EXPECT_EQ(asSet(h.pointsWith(fg)), expected);
    EXPECT_EQ(h.pixel(10, 30), fg);
    EXPECT_EQ(h.pixel(50, 30), fg);
    EXPECT_EQ(h.pixel(30, 10), fg) << "the curve passes through the release point";
    // Colour 0 of trueColourTable is the untouched background.
    EXPECT_EQ(h.pixel(30, 30), h.doc.trueColourTable[0]) << "the base line itself is not drawn";

    // Undo takes the whole curve away in one step.
    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.count(fg), 0);
}

TEST(CurveTool, ChoosingAnotherToolWhileBendingAbandonsTheCurve) {
    PaintHarness h(8, 32, 32);
    h.state.chooseTool(ToolId::Curve);
    h.stroke({{2, 20}, {20, 20}});
    h.moveTo(10, 5);
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    h.state.chooseTool(ToolId::Line);
    // Switching tools ends the band, releases the capture and resets the abandoned Curve tool to
    // phase 0 without painting.
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    EXPECT_FALSE(h.mouseCaptured);
    ASSERT_NE(h.state.previousTool(), nullptr);
    EXPECT_EQ(h.state.previousTool()->phase, 0);
    EXPECT_EQ(h.count(1), 0);
}

}  // namespace
}  // namespace pixmara

namespace pixmara {
namespace {

// Filled shapes write whole rows and columns at once; each pixel must still
// follow the single-pixel rules: clipped at the edges (a row or column
// walked at -1 lands on 0, except its end point), and a protected colour
// left alone under the stencil.
TEST(FilledShapes, RowsAndColumnsKeepThePixelRulesAtTheEdgesAndUnderTheStencil) {
    // Each case drags a filled shape, possibly past the image edges, with the stencil on or off.
    struct Case {
        ToolId tool;
        Point press, release;
        bool stencil;
    };
    // Releases lie beyond the left, bottom, top and right edges, one circle is only 2 across, and
    // the last case drags from the corner to (-1, -1).
    const Case cases[] = {
        {ToolId::FilledSquare, {4, 4}, {-6, 30}, true},  {ToolId::FilledSquare, {20, 10}, {40, -3}, false},
        {ToolId::FilledCircle, {3, 3}, {12, 9}, true},    {ToolId::FilledCircle, {28, 2}, {20, 8}, false},
        {ToolId::FilledCircle, {15, 12}, {17, 12}, true}, {ToolId::FilledSquare, {0, 0}, {-1, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(toInt(c.tool)) + " to " + std::to_string(c.release.x) + "," +
                     std::to_string(c.release.y));
        PaintHarness h(8, 32, 24);
        // Mode 1 keeps the rectangle exactly as dragged, as the square cases above show, and lets
        // circles become ellipses.
        h.state.settings.squareMode = 1;
        h.state.settings.circleMode = 1;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) h.setPixel(x, y, uint32_t((x * 7 + y * 3) % 4 + 2));
        // Index 3 is marked protected, so with the stencil on it must survive under the shape.
        h.doc.colourFlags[3] = 1;
        h.state.settings.stencilOn = c.stencil;
        h.state.chooseTool(c.tool);
        Tool& tool = *h.state.currentTool();
        h.down(c.press.x, c.press.y);
        h.moveTo(c.release.x, c.release.y, kLeftButton);
        // tool.rect is read after the drag and before the release, while it still holds the
        // dragged rectangle.
        const ShapeRect rect{tool.rect.left, tool.rect.top, tool.rect.right, tool.rect.bottom};
        std::vector<uint32_t> expected(32 * 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) expected[size_t(y * 32 + x)] = h.pixel(x, y);
        const auto segments = c.tool == ToolId::FilledSquare ? filledRectangle(rect) : filledEllipse(rect);
        for (const ShapeSegment& s : segments)
            walkSegment({s.x0, s.y0}, {s.x1, s.y1}, [&](Point q) {
                // Points outside the 32 x 24 image are dropped, the clipping each painted pixel
                // must follow.
                if (q.x < 0 || q.y < 0 || q.x >= 32 || q.y >= 24) return;
                uint32_t& v = expected[size_t(q.y * 32 + q.x)];
                if (!(c.stencil && v == 3)) v = 1;
            });
        h.up(c.release.x, c.release.y);
        int wrong = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) wrong += h.pixel(x, y) != expected[size_t(y * 32 + x)];
        EXPECT_EQ(wrong, 0);
        // Every case must paint at least one pixel, so an empty result cannot pass by matching
        // unchanged expectations.
        EXPECT_GT(h.count(1), 0);
        // The whole shape is one undo step, whatever rows and columns it was written in.
        EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
        EXPECT_EQ(h.count(1), 0) << "Undo takes the whole shape back";
    }
}

}  // namespace
}  // namespace pixmara
