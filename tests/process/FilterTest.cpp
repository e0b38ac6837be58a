// The filters against straightforward per-pixel versions of their
// arithmetic (with the border rules written out), and their edge cases.

#include <gtest/gtest.h>

#include <algorithm>

#include "process/FilterDespeckle.h"
#include "process/FilterEdgeDetect.h"
#include "process/FilterEmboss.h"
#include "process/FilterErodeDilate.h"
#include "process/FilterJitter.h"
#include "process/FilterNoise.h"
#include "process/FilterSharpenBlur.h"
#include "process/FilterSimplify.h"
#include "process/ProcessTestSupport.h"

namespace pixmara {
namespace {

using test::Rgb;

// Channel index 0 is red, 1 is green and 2 is blue, so the references can loop over k = 0..2.
int channel(const Rgb& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }
void setChannel(Rgb& c, int k, int v) { (k == 0 ? c.r : k == 1 ? c.g : c.b) = v; }

// Channel k of pixel (x, y) with the border repeated.
int repeated(const COXDIB& image, int x, int y, int k) {
    // Out-of-range coordinates are clamped to the nearest edge; for example, (-1, 5) reads (0, 5)
    // and (Width(), 0) reads (Width() - 1, 0).
    x = std::clamp(x, 0, image.Width() - 1);
    y = std::clamp(y, 0, image.Height() - 1);
    return channel(test::pixelAt(image, x, y), k);
}

// The same, reading the bottom-left pixel outside the image.
int bottomLeft(const COXDIB& image, int x, int y, int k) {
    // Any coordinate outside the image reads pixel (0, Height() - 1), whatever side it falls off.
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return channel(test::pixelAt(image, 0, image.Height() - 1), k);
    return channel(test::pixelAt(image, x, y), k);
}

// Builds the reference result channel by channel.
COXDIB reference(const COXDIB& source, const std::function<int(int x, int y, int k)>& value) {
    return test::trueColourImage(source.Width(), source.Height(), [&](int x, int y) {
        Rgb c;
        for (int k = 0; k < 3; ++k) setChannel(c, k, value(x, y, k));
        return c;
    });
}

// Sums the eight neighbours around (x, y), leaving out the centre, through the border rule passed
// in as at.
int neighbourSum(const COXDIB& s, int x, int y, int k, int (*at)(const COXDIB&, int, int, int)) {
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) sum += at(s, x + dx, y + dy, k);
    return sum;
}

// Rounds toward minus infinity, which C++ division does not do for negative values. For example,
// floorDiv(-7, 2) = -((7 + 1) / 2) = -4, where -7 / 2 gives -3.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

TEST(FilterSharpenBlur, MatchThePerPixelArithmeticAtEveryLevel) {
    const COXDIB source = test::texturedImage(19, 13);
    for (int level : {0, 1, 25, 37, 50, 99, 100, 150, -5}) {
        COXDIB sharp = source;
        sharpenImage(sharp, level);
        // Levels above 99 act as 100 and levels below 1 act as 0, so 150 behaves like 100 and -5
        // like 0.
        const int l = level > 99 ? 100 : level < 1 ? 0 : level;
        // c + (l / 200)(8c - n): for whole c, floor of the exact product.
        const COXDIB expectedSharp = reference(source, [&](int x, int y, int k) {
            const int c = repeated(source, x, y, k);
            // For example, with l = 50, c = 100 and a neighbour sum of 760: 8c - n = 40, and
            // floorDiv(50 * 40, 200) = 10, so the result is 110.
            return std::clamp(c + floorDiv(l * (8 * c - neighbourSum(source, x, y, k, repeated)), 200), 0, 255);
        });
        EXPECT_TRUE(test::samePixels(sharp, expectedSharp)) << "sharpen " << level;

        COXDIB blurred = source;
        blurImage(blurred, level);
        const int b = std::clamp(level, 0, 100);
        const COXDIB expectedBlur = reference(source, [&](int x, int y, int k) {
            // The neighbour mean is truncated before mixing. For example, with b = 25, a sum of
            // 803 gives 100; against a centre of 120, (2500 + 9000) / 100 = 115.
            return (b * (neighbourSum(source, x, y, k, repeated) / 8) + (100 - b) * repeated(source, x, y, k)) / 100;
        });
        EXPECT_TRUE(test::samePixels(blurred, expectedBlur)) << "blur " << level;
    }
    COXDIB zero = source;
    sharpenImage(zero, 0);
    blurImage(zero, 0);
    // Sharpen and blur at level 0 must leave the whole block unchanged, not only the pixels.
    EXPECT_TRUE(test::sameBlock(zero, source));
}

COXDIB medianReference(const COXDIB& source) {
    return reference(source, [&](int x, int y, int k) {
        int v[9], n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) v[n++] = repeated(source, x + dx, y + dy, k);
        std::sort(v, v + 9);
        // Index 4 holds the middle of the nine sorted values, the median of the 3 × 3 window with
        // the border repeated.
        return v[4];
    });
}

TEST(FilterSimplify, RunsFactorMedianPasses) {
    const COXDIB source = test::texturedImage(21, 9, 11);
    const COXDIB once = medianReference(source);
    COXDIB one = source;
    simplifyImage(one, 1);
    EXPECT_TRUE(test::samePixels(one, once));
    COXDIB two = source;
    simplifyImage(two, 2);
    EXPECT_TRUE(test::samePixels(two, medianReference(once)));
    // Two passes must differ from one on this texture, so the test tells the pass count apart and
    // does not merely check idempotence.
    EXPECT_FALSE(test::samePixels(two, once));

    COXDIB speck = test::flatImage(7, 7, {40, 40, 40});
    test::setPixel(speck, 3, 3, {255, 255, 255});
    simplifyImage(speck, 1);
    // The white speck is one value among nine in its window, so its median is 40 and it
    // disappears. Its neighbours' windows also hold only one 255, so they stay 40.
    EXPECT_TRUE(test::samePixels(speck, test::flatImage(7, 7, {40, 40, 40})));
}

// Crimmins as described: a zero border, the four directions, four steps
// each, two sweeps per step reading the previous sweep.
std::vector<int> crimminsReference(std::vector<int> p, int w, int h) {
    // Reads a zero outside the image, unlike the repeated border used by the other references.
    auto at = [&](const std::vector<int>& v, int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[size_t(y * w + x)];
    };
    const int dirs[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    for (const auto& d : dirs) {
        // Each direction runs four steps in turn: lighten towards +d, lighten towards -d, darken
        // towards -d and darken towards +d. That makes 16 steps of two sweeps each.
        const int steps[4][3] = {{d[0], d[1], 1}, {-d[0], -d[1], 1}, {-d[0], -d[1], 0}, {d[0], d[1], 0}};
        for (const auto& s : steps) {
            const int ex = s[0], ey = s[1];
            const bool lighten = s[2];
            std::vector<int> q = p;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int v = at(p, x, y), ahead = at(p, x + ex, y + ey);
                    // The first sweep moves a value by at most 1. It lightens when the value ahead
                    // is larger, and darkens only when the value exceeds the one ahead by 2 or
                    // more.
                    q[size_t(y * w + x)] = lighten ? v + (v < ahead) : v - (v > ahead + 1);
                }
            std::vector<int> r = q;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The second sweep reads only q, so changes written into r within the same
                    // sweep never feed each other.
                    const int v = at(q, x, y), ahead = at(q, x + ex, y + ey), behind = at(q, x - ex, y - ey);
                    r[size_t(y * w + x)] = lighten ? v + (v <= behind && v < ahead) : v - (v > behind + 1 && v > ahead);
                }
            // Each step starts from the previous step's full result.
            p = r;
        }
    }
    return p;
}

TEST(FilterDespeckle, FollowsTheCrimminsSteps) {
    const int w = 13, h = 9;
    const COXDIB source = test::texturedImage(w, h, 5);
    COXDIB result = source;
    despeckleImage(result);
    // Each channel is flattened into its own plane and compared with the reference separately.
    for (int k = 0; k < 3; ++k) {
        std::vector<int> plane;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) plane.push_back(channel(test::pixelAt(source, x, y), k));
        const std::vector<int> expected = crimminsReference(plane, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(channel(test::pixelAt(result, x, y), k), expected[size_t(y * w + x)]) << x << "," << y << " " << k;
    }

    // An isolated bright pixel is pulled down towards its surroundings.
    COXDIB speck = test::flatImage(11, 11, {80, 80, 80});
    test::setPixel(speck, 5, 5, {200, 200, 200});
    despeckleImage(speck);
    EXPECT_LT(test::pixelAt(speck, 5, 5).r, 200);
    // The speck must move towards 80 without reaching it, because each sweep changes a value by at
    // most 1.
    EXPECT_GT(test::pixelAt(speck, 5, 5).r, 80);
}

TEST(FilterNeighbourhoods, EdgeDetectAndEmbossFollowTheirKernels) {
    const COXDIB source = test::texturedImage(10, 8, 9);
    COXDIB edges = source;
    edgeDetectImage(edges);
    EXPECT_TRUE(test::samePixels(edges, reference(source, [&](int x, int y, int k) {
        // The kernel gives 255 - 8c plus the neighbour sum. On a flat image that is 255 - 8c + 8c
        // = 255 for every channel, which the flat check below expects as white.
        return std::clamp(255 - 8 * bottomLeft(source, x, y, k) + neighbourSum(source, x, y, k, bottomLeft), 0, 255);
    })));
    COXDIB embossed = source;
    embossImage(embossed);
    EXPECT_TRUE(test::samePixels(embossed, reference(source, [&](int x, int y, int k) {
        // The pixel up-left minus the pixel down-right, offset by 127. Equal values give 127, as
        // in the flat case.
        return std::clamp(127 + bottomLeft(source, x - 1, y - 1, k) - bottomLeft(source, x + 1, y + 1, k), 0, 255);
    })));

    COXDIB flat = test::flatImage(6, 5, {12, 99, 240});
    edgeDetectImage(flat);
    EXPECT_TRUE(test::samePixels(flat, test::flatImage(6, 5, {255, 255, 255})));
    COXDIB flat2 = test::flatImage(6, 5, {12, 99, 240});
    embossImage(flat2);
    EXPECT_TRUE(test::samePixels(flat2, test::flatImage(6, 5, {127, 127, 127})));
}

TEST(FilterErodeDilate, TwoByTwoBlocksAndALineRemoved) {
    const COXDIB source = test::texturedImage(9, 7, 3);
    for (bool erode : {true, false}) {
        COXDIB result = source;
        erode ? erodeImage(result) : dilateImage(result);
        EXPECT_TRUE(test::samePixels(result, reference(source, [&](int x, int y, int k) {
            // The 2 × 2 block is (x, y), (x - 1, y), (x, y + 1) and (x - 1, y + 1), with outside
            // reads taking the bottom-left pixel.
            const int v[4] = {bottomLeft(source, x, y, k), bottomLeft(source, x - 1, y, k),
                              bottomLeft(source, x, y + 1, k), bottomLeft(source, x - 1, y + 1, k)};
            return erode ? *std::min_element(v, v + 4) : *std::max_element(v, v + 4);
        }))) << erode;
    }
    for (bool vertical : {true, false}) {
        COXDIB lined = test::trueColourImage(9, 9, [vertical](int x, int y) {
            return (vertical ? x : y) == 4 ? Rgb{250, 250, 250} : Rgb{10, 10, 10};
        });
        erodeImage(lined);
        dilateImage(lined);
        // Every 2 × 2 block that touches the one-pixel line also holds a 10, so erosion leaves a
        // flat 10 and dilating that changes nothing.
        EXPECT_TRUE(test::samePixels(lined, test::flatImage(9, 9, {10, 10, 10}))) << vertical;
    }
}

TEST(FilterRandom, NoiseAndJitterDrawFromTheSource) {
    // r = 0 moves every channel by trunc(-0.5 level), r = 32767 by +0.5 level.
    const struct {
        int r, level;
        Rgb in, out;
    } noise[] = {
        {0, 50, {100, 10, 200}, {75, 0, 175}},
        {32767, 50, {100, 240, 200}, {125, 255, 225}},
        {16384, 100, {100, 100, 100}, {100, 100, 100}},
        {24575, 100, {100, 100, 100}, {124, 124, 124}},  // (0.74998 - 0.5) * 100
    };
    for (const auto& c : noise) {
        COXDIB image = test::flatImage(4, 3, c.in);
        platform::SequenceRandom random({c.r});
        addNoise(image, c.level, random);
        EXPECT_EQ(test::pixelAt(image, 3, 2), c.out) << c.r;
    }
    // Each channel draws its own number, red first.
    COXDIB one = test::flatImage(1, 1, {100, 100, 100});
    platform::SequenceRandom alternating({0, 32767, 16384});
    addNoise(one, 40, alternating);
    // At level 40, red draws 0 (-20, giving 80), green draws 32767 (+20, giving 120) and blue
    // draws 16384 (no change, giving 100).
    EXPECT_EQ(test::pixelAt(one, 0, 0), (Rgb{80, 120, 100}));

    // Pixels that know where they came from.
    auto coordinates = [](int x, int y) { return Rgb{x, y, 0}; };
    // Red holds x and green holds y, so each pixel of the result shows which source pixel it came
    // from.
    COXDIB moved = test::trueColourImage(12, 10, coordinates);
    platform::SequenceRandom leftDown({0, 32767});  // dx = -2, dy = +2
    jitterImage(moved, leftDown);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            // Pixel (x, y) takes the source pixel (x - 2, y + 2) when that lies inside the image,
            // and keeps its own value otherwise. For example, (0, 0) stays and (2, 0) becomes (0,
            // 2).
            const bool inside = x - 2 >= 0 && y + 2 < 10;
            EXPECT_EQ(test::pixelAt(moved, x, y), inside ? coordinates(x - 2, y + 2) : coordinates(x, y));
        }
    COXDIB shaken = test::trueColourImage(40, 30, coordinates);
    platform::LcgRandom random(99);
    jitterImage(shaken, random);
    int movedPixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgb c = test::pixelAt(shaken, x, y);
            ASSERT_LE(std::abs(c.r - x), 2);
            ASSERT_LE(std::abs(c.g - y), 2);
            movedPixels += c.r != x || c.g != y;
        }
    // Each pixel may move at most 2 in each axis, and more than 600 of the 1200 pixels must have
    // moved.
    EXPECT_GT(movedPixels, 600);
    // The inputs include 0, 32767 and pairs such as 8191 and 8192; each must give a move within
    // -2..2.
    for (int r : {0, 8191, 8192, 16383, 24576, 32767}) {
        EXPECT_GE(jitterMove(r), -2);
        EXPECT_LE(jitterMove(r), 2);
    }
}

}  // namespace
}  // namespace pixmara
