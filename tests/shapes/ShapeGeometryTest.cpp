#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "image/COXDIB.h"
#include "view/StrokeWalk.h"
#include "view/shapes/PlainPixels.h"
#include "view/shapes/ShapeGeometry.h"

using namespace pixmara;

namespace {

std::set<std::pair<int, int>> asSet(const std::vector<ShapePoint>& points) {
    std::set<std::pair<int, int>> s;
    for (const auto& p : points) s.insert({p.x, p.y});
    return s;
}

// Pixels of an 8-bit image (index 0 background) that hold `value`.
std::set<std::pair<int, int>> painted(const COXDIB& image, uint8_t value) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Row(y)[x] == value) s.insert({x, y});
    return s;
}

// The points the stroke walk visits along a segment.
std::vector<ShapePoint> segmentPoints(const ShapeSegment& s) {
    std::vector<ShapePoint> points;
    walkSegment({s.x0, s.y0}, {s.x1, s.y1}, [&](Point p) { points.push_back(p); });
    return points;
}

}  // namespace

TEST(SegmentPoints, StepAlongTheLongerAxisWithTruncatedRounding) {
    struct Case {
        ShapeSegment segment;
        std::vector<ShapePoint> points;
    };
    const std::vector<Case> cases = {
        // A line whose end equals its start is one point (one stamp).
        {{3, 4, 3, 4}, {{3, 4}}},
        // Shallow: y = y0 + dy/dx k + 0.5, truncated.
        {{0, 0, 4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // Backwards: truncation toward zero keeps -0.5 on row 0.
        {{0, 0, -4, -2}, {{0, 0}, {-1, 0}, {-2, 0}, {-3, -1}, {-4, -2}}},
        // |dx| == |dy| is treated as steep.
        {{0, 0, 2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
        // Steep with x from the slope.
        {{5, 0, 6, 3}, {{5, 0}, {5, 1}, {6, 2}, {6, 3}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(segmentPoints(c.segment), c.points)
            << c.segment.x0 << "," << c.segment.y0 << " -> " << c.segment.x1 << "," << c.segment.y1;
    }
}

TEST(RectangleDrag, SquareModeGivesBothExtentsTheLargerMagnitude) {
    // From (5, 5) to (2, 9): dx = -3, dy = 4 become -4 and 4.
    EXPECT_EQ(rectangleDrag({5, 5}, {2, 9}, true), (ShapeRect{1, 5, 6, 10}));
    EXPECT_EQ(rectangleDrag({5, 5}, {2, 9}, false), (ShapeRect{2, 5, 6, 10}));
    EXPECT_EQ(rectangleDrag({5, 5}, {5, 8}, true), (ShapeRect{5, 5, 9, 9}));  // dx 0 counts as positive
    EXPECT_EQ(rectangleDrag({5, 5}, {5, 5}, true), (ShapeRect{5, 5, 6, 6}));
}

TEST(RectangleDrag, OutlineAndFilledRectangleCoverTheRectangle) {
    const ShapeRect r{1, 5, 6, 10};
    const auto outline = rectangleOutline(r);
    EXPECT_EQ(outline[0], (ShapeSegment{1, 5, 5, 5}));
    EXPECT_EQ(outline[1], (ShapeSegment{5, 5, 5, 9}));
    EXPECT_EQ(outline[2], (ShapeSegment{5, 9, 1, 9}));
    EXPECT_EQ(outline[3], (ShapeSegment{1, 9, 1, 5}));

    COXDIB image;
    ASSERT_TRUE(image.Create(8, 12, 12));
    for (const auto& s : outline) drawPlainSegment(image, s, 3);
    const auto border = painted(image, 3);
    EXPECT_EQ(border.size(), 16u);  // 5 x 5 square: 4 * 5 - 4
    for (const auto& [x, y] : border) EXPECT_TRUE(x == 1 || x == 5 || y == 5 || y == 9);

    const auto rows = filledRectangle(r);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& s : rows) drawPlainSegment(image, s, 4);
    EXPECT_EQ(painted(image, 4).size(), 25u);
}

TEST(EllipseDrag, CircleModeMakesBothRadiiTheLarger) {
    EXPECT_EQ(ellipseDrag({10, 10}, {15, 10}, false), (ShapeRect{5, 10, 16, 11}));
    EXPECT_EQ(ellipseDrag({10, 10}, {15, 10}, true), (ShapeRect{5, 5, 16, 16}));
    EXPECT_EQ(ellipseDrag({10, 10}, {8, 13}, false), (ShapeRect{8, 7, 13, 14}));
}

TEST(Ellipse, AFlatFilledEllipseIsAHorizontalLineOfElevenPixels) {
    // Dragged 5 across and 0 down with ellipses allowed.
    const ShapeRect r = ellipseDrag({20, 7}, {25, 7}, false);
    COXDIB image;
    ASSERT_TRUE(image.Create(8, 40, 15));
    for (const auto& s : filledEllipse(r)) drawPlainSegment(image, s, 9);
    const auto pixels = painted(image, 9);
    EXPECT_EQ(pixels.size(), 11u);
    for (const auto& [x, y] : pixels) {
        EXPECT_EQ(y, 7);
        EXPECT_GE(x, 15);
        EXPECT_LE(x, 25);
    }
    // The outline is the same line.
    EXPECT_EQ(asSet(ellipseOutline(r)), pixels);
}

TEST(Ellipse, AThinVerticalEllipseIsAVerticalLine) {
    const ShapeRect r = ellipseDrag({4, 10}, {4, 6}, false);
    std::set<std::pair<int, int>> expected;
    for (int y = 6; y <= 14; ++y) expected.insert({4, y});
    EXPECT_EQ(asSet(ellipseOutline(r)), expected);
    EXPECT_EQ(ellipseOutline(ellipseDrag({4, 4}, {4, 4}, true)), (std::vector<ShapePoint>{{4, 4}, {4, 4}}));
}

TEST(Ellipse, CircleOfRadiusThreeFromBothPasses) {
    const ShapeRect r = ellipseDrag({10, 10}, {13, 10}, true);
    const auto outline = ellipseOutline(r);
    EXPECT_EQ(outline.size(), 28u);  // 7 rows and 7 columns, two points each
    // Row pass half-widths 0 2 3 3 3 2 0; the column pass adds the points
    // the rows leave open at the top and bottom.
    const std::set<std::pair<int, int>> expected = {
        {10, 7},  {8, 8},   {12, 8},  {7, 9},  {13, 9},  {7, 10}, {13, 10}, {7, 11},
        {13, 11}, {8, 12},  {12, 12}, {10, 13}, {9, 7},  {11, 7}, {9, 13},  {11, 13}};
    EXPECT_EQ(asSet(outline), expected);

    COXDIB image;
    ASSERT_TRUE(image.Create(8, 20, 20));
    for (const auto& s : filledEllipse(r)) drawPlainSegment(image, s, 2);
    const auto filled = painted(image, 2);
    EXPECT_EQ(filled.size(), 37u);  // rows 1+5+7+7+7+5+1 plus four column points
    for (const auto& p : expected) EXPECT_TRUE(filled.count(p));
}

TEST(Curve, PassesThroughTheCursorAndEndsAtTheEndPoint) {
    const ShapePoint p0{0, 0}, p2{100, 0}, m{50, 40};
    const ShapePoint c = curveControlPoint(p0, p2, m);
    EXPECT_EQ(c, (ShapePoint{50, 80}));
    EXPECT_EQ(curveControlPoint({0, 0}, {5, 3}, {2, 2}), (ShapePoint{4 - 2 - 0, 4 - 1 - 0}));  // halves truncated

    const auto segments = curveSegments(p0, c, p2);
    // t = 0, 0.01, ... while t <= 1 in double precision: 100 points, then the
    // closing segment to the end point.
    ASSERT_EQ(segments.size(), 101u);
    EXPECT_EQ((ShapePoint{segments.front().x0, segments.front().y0}), p0);
    EXPECT_EQ((ShapePoint{segments.front().x1, segments.front().y1}), p0);  // first point is p0 itself
    EXPECT_EQ((ShapePoint{segments.back().x1, segments.back().y1}), p2);
    bool throughM = false;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        EXPECT_EQ(segments[i].x1, segments[i + 1].x0);
        EXPECT_EQ(segments[i].y1, segments[i + 1].y0);
        throughM = throughM || (ShapePoint{segments[i].x1, segments[i].y1} == m);
    }
    EXPECT_TRUE(throughM);
    // Point at t = 0.25: 0.375 * 50 + 0.0625 * 100 + 0.5 -> 25; 0.375 * 80 + 0.5 -> 30.
    EXPECT_EQ((ShapePoint{segments[25].x1, segments[25].y1}), (ShapePoint{25, 30}));
}

TEST(PlainPixels, SpansAreClippedAndHonourTheStencil) {
    COXDIB image;
    ASSERT_TRUE(image.Create(8, 6, 2));
    image.Row(0)[2] = 7;
    StencilFlags stencil{};
    stencil[7] = 1;
    drawPlainSpan(image, 0, -3, 40, 5, &stencil);
    EXPECT_EQ(image.Row(0)[0], 5);
    EXPECT_EQ(image.Row(0)[2], 7);
    EXPECT_EQ(image.Row(0)[5], 5);
    EXPECT_EQ(image.Row(1)[0], 0);
    drawPlainSpan(image, 5, 0, 5, 5);  // row outside: nothing, no crash
    setPlainPixel(image, -1, 0, 9);

    COXDIB rgb;
    ASSERT_TRUE(rgb.Create(24, 3, 3));
    fillRectanglePlain(rgb, ShapeRect{1, 1, 9, 9}, makeColour(10, 20, 30), &stencil);
    EXPECT_EQ(rgb.Row(1)[3], 30);  // blue, green, red order
    EXPECT_EQ(rgb.Row(1)[4], 20);
    EXPECT_EQ(rgb.Row(1)[5], 10);
    EXPECT_EQ(rgb.Row(0)[3], 255);
    EXPECT_EQ(rgb.Row(2)[8], 10);
}
