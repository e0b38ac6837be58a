#include <gtest/gtest.h>

#include "support/PaintHarness.h"
#include "view/StrokeWalk.h"

namespace pixmara {
namespace {

std::vector<Point> walk(Point a, Point b) {
    std::vector<Point> out;
    walkSegment(a, b, [&](Point p) { out.push_back(p); });
    return out;
}

TEST(StrokeWalk, StepsAlongTheLongerAxisWithHalfRounding) {
    struct Case {
        Point a, b;
        std::vector<Point> points;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}, {{0, 0}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // Steep, including the diagonal.
        {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        // Falling slope: y = 3.5 - 0.75 k truncated.
        {{0, 3}, {4, 0}, {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(c.a, c.b), c.points) << c.a.x << "," << c.a.y;
}

TEST(StrokeWalk, PointsJustAboveTheImageLandOnRowZero) {
    // y = 0.5 - 0.25 k: values between -1 and 0 truncate onto row 0; the
    // end point at y = -1 is outside and skipped.
    EXPECT_EQ(walk({0, 0}, {4, -1}), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, -1}}));
    test::PaintHarness h(8, 8, 8);  // palette brush mode 0: plain pixels
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{0, 0}, {4, -1}});
    EXPECT_EQ(h.count(1), 4);
    EXPECT_EQ(h.pixel(3, 0), 1u);
}

TEST(StrokeWalk, PaintStrokeStampsEveryStep) {
    test::PaintHarness h(24, 40, 20);
    h.state.chooseShape(1300);
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{2, 2}, {30, 9}, {30, 15}});
    // 28 steps of the shallow segment, 6 of the steep one, and the end point.
    EXPECT_EQ(h.count(0x000000), 29 + 6);
    EXPECT_EQ(h.pixel(30, 15), 0u);
}

}  // namespace
}  // namespace pixmara
