#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Random.h"
#include "view/shapes/Spray.h"

using namespace pixmara;

TEST(Spray, RadiusFirstThenAPointWithinIt) {
    // Each try draws three values: radius, dx, dy.
    platform::SequenceRandom random({
        0, 0, 0,            // r = 10, dx = dy = -10: outside the circle, rejected
        0, 16384, 16384,    // r = 10, dx = dy = 0: the centre
        16384, 32767, 0,    // r = 10 - 5 = 5; dx = 10 - 5 = 5, dy = -5: rejected
        16384, 32767, 16384 // r = 5; dx = 5, dy = 0: accepted
    });
    const auto points = sprayBurst(random, {100, 50}, 10, 2);
    EXPECT_EQ(points, (std::vector<ShapePoint>{{100, 50}, {105, 50}}));
}

TEST(Spray, TheScaleIsOneOver32767InSinglePrecision) {
    EXPECT_EQ(kSprayScale, float(1.0 / 32767.0));
    // The largest random value reaches the full radius: r = 0 (a stamp at the centre).
    platform::SequenceRandom random({32767, 0, 0});
    EXPECT_EQ(sprayBurst(random, {7, 8}, 999, 1), (std::vector<ShapePoint>{{7, 8}}));
}

TEST(Spray, DensityIsClampedAndEveryPointLiesWithinTheSize) {
    platform::LcgRandom random(7);
    struct Case {
        int size, density;
        size_t points;
    };
    for (const Case c : {Case{50, 750, 750}, Case{3, 5000, 999}, Case{20, 0, 1}, Case{0, 10, 10}, Case{-4, 3, 3}}) {
        const auto points = sprayBurst(random, {0, 0}, c.size, c.density);
        EXPECT_EQ(points.size(), c.points) << c.size << " " << c.density;
        const double limit = std::max(c.size, 0);
        for (const auto& p : points) EXPECT_LE(std::hypot(p.x, p.y), limit + 1e-9);
    }
}

TEST(Spray, IsDenserTowardsTheCentre) {
    platform::LcgRandom random(99);
    const auto points = sprayBurst(random, {0, 0}, 100, 999);
    int inner = 0;
    for (const auto& p : points) inner += std::hypot(p.x, p.y) <= 50.0;
    // A uniform disc would put a quarter of the points within half the
    // radius; choosing the radius first puts well over half there.
    EXPECT_GT(inner, 999 / 2);
}
