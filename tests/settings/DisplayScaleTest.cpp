/*
 * computeDisplayScale turns a horizontal and vertical dpi into separate x and y factors, each from
 * its own axis. Below 120 dpi a factor stays 1. Expected values widen float constants to double,
 * so the exact comparisons require the same float-rounded steps: 120 gives 1 + 0.334, and 192
 * gives 1 + 4 × 0.2505.
 */
#include <gtest/gtest.h>

#include "settings/DisplayScale.h"

using namespace pixmara;

TEST(DisplayScale, FactorsPerResolution) {
    struct Case {
        int dpiX, dpiY;
        double x, y;
    };
    for (const Case c : {Case{96, 96, 1.0, 1.0}, Case{119, 200, 1.0, 1.0},
                         Case{120, 120, 1 + double(0.334f), 1 + double(0.23f)},
                         Case{144, 144, 1 + 2 * double(0.334f), 1 + 2 * double(0.2715f)},
                         Case{192, 192, 1 + 4 * double(0.2505f), 1 + 4 * double(0.233f)},
                         Case{192, 96, 1 + 4 * double(0.2505f), 1.0}}) {
        const auto s = computeDisplayScale(c.dpiX, c.dpiY);
        EXPECT_DOUBLE_EQ(s.x, c.x) << c.dpiX;
        EXPECT_DOUBLE_EQ(s.y, c.y) << c.dpiX;
    }
    EXPECT_NEAR(computeDisplayScale(120, 120).x, 1.334, 1e-6);
    EXPECT_NEAR(computeDisplayScale(120, 120).y, 1.23, 1e-6);
}
