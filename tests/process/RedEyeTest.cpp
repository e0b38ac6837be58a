// Red-eye reduction: which colours it treats at which settings, and a
// portrait-like picture where only the red pupils may change.

#include <gtest/gtest.h>

#include <cmath>

#include "process/ProcessTestSupport.h"
#include "process/RedEye.h"

namespace pixmara {
namespace {

using test::Rgb;

// Any positive weight counts as treated, and every weight must lie in 0..256. The two-value
// settings fill RedEyeSettings in field order, and the case texts pair the first with the
// saturation level and the second with the band or range. For example, lips become treated at
// level 0, and a pupil is passed over at level 100.
TEST(RedEyeWeight, TreatsFlashRedAndLeavesOtherReds) {
    struct Case {
        const char* what;
        Rgb colour;
        RedEyeSettings settings;
        bool treated;
    };
    const RedEyeSettings normal;
    const std::vector<Case> cases = {
        {"flash-lit pupil", {220, 35, 40}, normal, true},
        {"dark red pupil", {140, 20, 25}, normal, true},
        {"light skin", {235, 190, 160}, normal, false},
        {"tanned skin", {200, 140, 105}, normal, false},
        {"skin in shadow", {150, 95, 75}, normal, false},
        {"lips", {190, 90, 95}, normal, false},
        {"deep lips", {165, 60, 70}, normal, false},
        {"grey", {120, 120, 120}, normal, false},
        {"cyan", {20, 200, 200}, normal, false},
        {"black", {0, 0, 0}, normal, false},
        {"lips with a low saturation level", {190, 90, 95}, {0, 50}, true},
        {"pupil with the highest saturation level", {220, 35, 40}, {100, 50}, false},
        {"orange-red in the normal band", {240, 100, 10}, normal, true},
        {"orange-red with the narrowest band", {240, 100, 10}, {50, 0}, false},
        {"pure red with the narrowest band", {240, 30, 30}, {50, 0}, true},
        {"pink-red in the widest range", {200, 60, 110}, {50, 100}, true},
        {"pink-red in the normal range", {200, 60, 110}, normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int weight = redEyeWeight(c.colour.r, c.colour.g, c.colour.b, c.settings);
        EXPECT_GE(weight, 0);
        EXPECT_LE(weight, 256);
        EXPECT_EQ(weight > 0, c.treated) << "weight " << weight;
    }
}

// A flat 220,30,50 picture: inside the rectangle red becomes (30 + 50) / 2 = 40 with green and
// blue kept. The rectangle is half-open, so 2,1 to 5,4 covers x 2..4 and y 1..3.
TEST(RedEye, ReducesRedTowardTheMeanOfGreenAndBlueInsideTheRectangleOnly) {
    COXDIB image = test::flatImage(8, 6, {220, 30, 50});
    ASSERT_TRUE(reduceRedEye(image, 2, 1, 5, 4, {}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(x * 100 + y);
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(test::pixelAt(image, x, y), (inside ? Rgb{40, 30, 50} : Rgb{220, 30, 50}));
        }
}

TEST(RedEye, ClipsTheRectangleAndRefusesPaletteImages) {
    COXDIB image = test::flatImage(4, 4, {220, 30, 50});
    // The rectangle is clipped to x 0..1 and every row, so 1,3 changes and 2,0 does not.
    ASSERT_TRUE(reduceRedEye(image, -10, -10, 2, 99, {}));
    EXPECT_EQ(test::pixelAt(image, 1, 3), (Rgb{40, 30, 50}));
    EXPECT_EQ(test::pixelAt(image, 2, 0), (Rgb{220, 30, 50}));
    // An inverted or empty rectangle changes nothing.
    COXDIB other = test::flatImage(4, 4, {220, 30, 50});
    // An inverted rectangle still returns true.
    ASSERT_TRUE(reduceRedEye(other, 3, 3, 1, 1, {}));
    EXPECT_EQ(test::pixelAt(other, 2, 2), (Rgb{220, 30, 50}));

    COXDIB palette;
    ASSERT_TRUE(palette.Create(8, 4, 4));
    // An 8-bit picture is refused with false.
    EXPECT_FALSE(reduceRedEye(palette, 0, 0, 4, 4, {}));
}

// A small face: skin with shading, two eyes (white, a brown iris ring and
// a red pupil lit by a flash, brightest in its middle) and lips below.
struct Portrait {
    static constexpr int kWidth = 64, kHeight = 56;
    COXDIB image;
    // The mask marks every pixel painted as pupil, so the test knows which pixels may change. It
    // is a member initialiser, so it exists before the constructor body fills it.
    std::vector<bool> pupil = std::vector<bool>(kWidth * kHeight, false);

    Portrait() {
        // trueColourImage calls colourAt once per pixel, and that call also fills the pupil mask
        // as a side effect.
        image = test::trueColourImage(kWidth, kHeight, [this](int x, int y) { return colourAt(x, y); });
    }

    Rgb colourAt(int x, int y) {
        // Skin darkens toward the edges of the face.
        const double shade = 1.0 - 0.3 * std::hypot(x - 32.0, y - 28.0) / 42.0;
        Rgb c{int(230 * shade), int(175 * shade), int(145 * shade)};
        // The eyes sit at 20,20 and 44,20. Each later layer overwrites the one before: the white
        // ellipse with semi-axes 8 and 4.5, the iris within radius 4.5, then the pupil within
        // radius 3.
        for (const double eyeX : {20.0, 44.0}) {
            const double dx = x - eyeX, dy = y - 20.0;
            const double r = std::hypot(dx, dy);
            if (std::hypot(dx / 8.0, dy / 4.5) <= 1.0) c = {235, 232, 228};  // the white of the eye
            if (r <= 4.5) c = {110, 70, 45};                                   // the iris
            if (r <= 3.0) {
                pupil[size_t(y * kWidth + x)] = true;
                // Glow is 1 at the centre, giving 240,40,45. At r = 3 it is 0.25, giving
                // int(172.5), int(28.75), int(33.75) = 172,28,33.
                const double glow = 1.0 - r / 4.0;
                c = {int(150 + 90 * glow), int(25 + 15 * glow), int(30 + 15 * glow)};
            }
        }
        // Lips: a deeper red at the parting line.
        const double lx = (x - 32.0) / 11.0, ly = (y - 42.0) / 4.0;
        if (lx * lx + ly * ly <= 1.0) {
            const double depth = 1.0 - std::abs(y - 42.0) / 4.0;
            c = {int(195 - 30 * depth), int(95 - 35 * depth), int(100 - 30 * depth)};
        }
        return c;
    }
};

TEST(RedEye, OnAPortraitOnlyThePupilsChange) {
    Portrait portrait;
    COXDIB before = portrait.image;
    // The whole face, lips included, at the normal settings.
    ASSERT_TRUE(reduceRedEye(portrait.image, 0, 0, Portrait::kWidth, Portrait::kHeight, {}));
    int pupils = 0;
    for (int y = 0; y < Portrait::kHeight; ++y)
        for (int x = 0; x < Portrait::kWidth; ++x) {
            SCOPED_TRACE(x * 100 + y);
            const Rgb was = test::pixelAt(before, x, y), now = test::pixelAt(portrait.image, x, y);
            if (!portrait.pupil[size_t(y * Portrait::kWidth + x)]) {
                EXPECT_EQ(now, was);
                continue;
            }
            ++pupils;
            EXPECT_EQ(now.g, was.g);
            EXPECT_EQ(now.b, was.b);
            EXPECT_LE(now.r, std::max(now.g, now.b)) << "the pupil is no longer red";
        }
    // Each pupil disc of radius 3 covers 29 pixels, about 58 for both, so this check catches a
    // mask that is nearly empty.
    EXPECT_GT(pupils, 40);
}

}  // namespace
}  // namespace pixmara
