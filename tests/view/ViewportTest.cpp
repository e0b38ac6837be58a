/*
 * Tests the viewport's mapping between window and image coordinates, centring and clamping,
 * scrolling, magnify zoom steps, choice of draw mode, frame sizing and status line text. Most
 * checks call free functions on plain values. The Viewport object holds zoom, origin and the last
 * full stretch time; wheel and arrowKey change the origin, and a later clampAndCentre can undo
 * those moves. Table-driven tests print the failing case alongside each expectation.
 */
#include <gtest/gtest.h>

#include "image/COXDIB.h"
#include "view/Viewport.h"

using namespace pixmara;

TEST(ViewportCoordinates, TruncateTowardZeroSoTheMarginNextToTheImageMapsToTheEdge) {
    struct Case {
        int px, py, ox, oy;
        double zoom;
        ImagePoint expected;
    };
    // Image x is (px - ox) / zoom truncated toward zero: (7 - 10) / 4 = -0.75 gives 0, (6 - 10) /
    // 4 gives -1, and 5 / 0.5125 = 9.76 gives 9.
    const Case cases[] = {
        {7, 10, 10, 10, 4.0, {0, 0}},      // 3 window pixels left of the image at zoom 4
        {6, 10, 10, 10, 4.0, {-1, 0}},     // a whole magnified pixel left
        {13, 13, 10, 10, 4.0, {0, 0}},
        {14, 10, 10, 10, 4.0, {1, 0}},
        {10, 9, 10, 10, 1.0, {0, -1}},
        {-50, -50, -100, -100, 0.5, {100, 100}},
        {5, 5, 0, 0, 0.5125, {9, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowToImage(c.px, c.py, c.ox, c.oy, c.zoom), c.expected) << c.px << "," << c.py << " z" << c.zoom;
    }
}

TEST(ViewportClamp, SmallImagesAreCentredAndCannotBeScrolled) {
    Viewport v;
    v.originX = -40;
    v.originY = 300;
    // A 100 x 50 image in a 400 x 300 window gets origin ((400 - 100) / 2, (300 - 50) / 2) = (150,
    // 125).
    v.clampAndCentre(100, 50, 400, 300);
    EXPECT_EQ(v.originX, 150);
    EXPECT_EQ(v.originY, 125);
    // These scrolls are undone by the next clamp, because the image fits on both axes.
    v.wheel(240);
    v.arrowKey(ArrowKey::Left, true);
    v.clampAndCentre(100, 50, 400, 300);
    EXPECT_EQ(v.originX, 150);
    EXPECT_EQ(v.originY, 125);
}

TEST(ViewportClamp, LargeImagesStayAgainstTheWindowEdges) {
    Viewport v;
    v.zoom = 2.0;
    v.originX = 10;       // would leave a gap on the left
    v.originY = -5000;    // would leave a gap at the bottom
    // At zoom 2 the image covers 2000 x 1000 window pixels, so originX 10 is pulled back to 0 and
    // originY -5000 is pulled up to 300 - 1000.
    v.clampAndCentre(1000, 500, 400, 300);
    EXPECT_EQ(v.originX, 0);
    EXPECT_EQ(v.originY, 300 - 1000);
    // Only one axis larger than the window: that one is clamped, the other centred.
    v.originX = -50;
    // Height 100 at zoom 2 is 200 pixels, centred at (300 - 200) / 2 = 50, while -50 lies within
    // the allowed range for the width and is kept.
    v.clampAndCentre(1000, 100, 400, 300);
    EXPECT_EQ(v.originX, -50);
    EXPECT_EQ(v.originY, 50);
}

TEST(ViewportScroll, WheelAndArrowsMoveByWholeImagePixelsScaledByZoom) {
    Viewport v;
    v.zoom = 2.5;
    // Deltas of 120 make a notch, and each notch moves 15 image pixels times zoom.
    v.wheel(119);  // a partial notch moves nothing
    EXPECT_EQ(v.originY, 0);
    v.wheel(-240);  // two notches down: 2 * 15 * 2.5
    EXPECT_EQ(v.originY, -75);
    // Moving right lowers originX; the true flag quadruples the step from 8 to 32 image pixels, so
    // Up adds 80 to -75, giving 5.
    v.arrowKey(ArrowKey::Right, false);  // 8 * 2.5
    EXPECT_EQ(v.originX, -20);
    v.arrowKey(ArrowKey::Up, true);  // 32 * 2.5
    EXPECT_EQ(v.originY, 5);
    v.zoom = 0.3;
    v.arrowKey(ArrowKey::Left, false);  // 2.4 truncated
    EXPECT_EQ(v.originX, -18);
}

TEST(ViewportMagnify, ClickZoomByMagnifyType) {
    struct Case {
        double zoom;
        bool left;
        int type, fixed;
        double expected;
    };
    // For example, type 0 doubles or halves, type 1 triples 3 into 9, type 6 multiplies or divides
    // by the fixed factor (10 right gives 2), and type 7 steps 0.5 up to 0.5125 but 2 up to 3.
    const Case cases[] = {
        {1.0, false, 0, 5, 0.5},   {1.0, true, 0, 5, 2.0},    {3.0, true, 1, 5, 9.0},
        {2.0, false, 2, 5, 0.5},   {1.0, true, 3, 5, 8.0},    {1.0, true, 4, 5, 16.0},
        {0.25, true, 5, 5, 8.0},   {1.0, true, 6, 5, 5.0},    {10.0, false, 6, 5, 2.0},
        {0.5, true, 7, 5, 0.5125}, {2.0, true, 7, 5, 3.0},    {2.0, false, 7, 5, 1.0},
        {1.0, false, 7, 5, 0.9875}, {0.0125, false, 7, 5, 0.000001},
        {0.6, true, 0, 5, 1.0},    // 1.2 truncated to a whole zoom
        {1.5, true, 7, 5, 2.0},    // 2.5 truncated
        {1.0, true, 6, 0, 2.0},    // a zero fixed factor is taken as the smallest allowed, 2
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(clickZoom(c.zoom, c.left, c.type, c.fixed), c.expected)
            << "zoom " << c.zoom << " type " << c.type << (c.left ? " left" : " right");
    }
}

namespace {
// Builds a click at image point (50, 20) on a 200 x 100 image in a 401 x 300 client area; callers
// may add a rectangle.
MagnifyRequest request(double zoom, bool left, int type) {
    MagnifyRequest q;
    q.zoom = zoom;
    q.leftButton = left;
    q.magnifyType = type;
    q.imageWidth = 200;
    q.imageHeight = 100;
    q.clientWidth = 401;
    q.clientHeight = 300;
    q.point = {50, 20};
    return q;
}
}  // namespace

TEST(ViewportMagnify, ZoomInIsCappedAt40AndCentresTheClickedPoint) {
    for (int type = 0; type <= 7; ++type) {
        const MagnifyResult r = computeMagnify(request(39.0, true, type));
        EXPECT_LE(r.zoom, 40.0) << type;
    }
    // Zoom 4 doubles to 8, and the origin puts point (50, 20) at the client centre (200, 150):
    // -(400 - 200) and -(160 - 150).
    const MagnifyResult r = computeMagnify(request(4.0, true, 0));
    EXPECT_DOUBLE_EQ(r.zoom, 8.0);
    EXPECT_EQ(r.centre, (ImagePoint{50, 20}));
    EXPECT_EQ(r.originX, -(50 * 8 - 200));
    EXPECT_EQ(r.originY, -(20 * 8 - 150));
}

TEST(ViewportMagnify, UnzoomGivesExactlyOneForEveryType) {
    for (int type = 0; type <= 7; ++type) {
        // A right click from zoom -1 gives exactly 1 for each type.
        EXPECT_EQ(computeMagnify(request(-1.0, false, type)).zoom, 1.0) << type;
    }
}

TEST(ViewportMagnify, ZoomOutNeverMakesTheImageSmallerThanOneWindowPixel) {
    // Width 200, height 100: both sides must stay at least one window pixel.
    for (int type = 0; type <= 7; ++type) {
        // Every type stops at 0.01 here, where the 100-pixel height covers exactly one window
        // pixel.
        const MagnifyResult r = computeMagnify(request(0.006, false, type));
        EXPECT_GE(200 * r.zoom, 1.0) << type;
        EXPECT_GE(100 * r.zoom, 1.0) << type;
        EXPECT_DOUBLE_EQ(r.zoom, 0.01) << type;
    }
}

TEST(ViewportMagnify, DraggedRectangleFitsAndCentresIt) {
    MagnifyRequest q = request(1.0, true, 0);
    // A 40 x 20 rectangle gives zoom 200 / 40 = 100 / 20 = 5, centred on its middle (40, 20).
    q.rectangle = PixelRect{20, 10, 60, 30};  // 40 x 20 of a 200 x 100 image
    MagnifyResult r = computeMagnify(q);
    EXPECT_DOUBLE_EQ(r.zoom, 5.0);
    EXPECT_EQ(r.centre, (ImagePoint{40, 20}));
    // Here height gives 100 / 7, above 200 / 60 from width, and the zoom is not truncated.
    q.rectangle = PixelRect{0, 0, 60, 7};  // not truncated: 100 / 7
    r = computeMagnify(q);
    EXPECT_DOUBLE_EQ(r.zoom, 100.0 / 7.0);
    q.rectangle = PixelRect{10, 10, 10, 40};  // zero width: a plain click
    r = computeMagnify(q);
    EXPECT_DOUBLE_EQ(r.zoom, 2.0);
    EXPECT_EQ(r.centre, (ImagePoint{50, 20}));
    // Corners given backwards still make a 1 x 1 rectangle, and 200 / 1 is capped at 40.
    q.rectangle = PixelRect{100, 50, 99, 49};  // 1 x 1 (dragged up-left): capped
    EXPECT_DOUBLE_EQ(computeMagnify(q).zoom, 40.0);
}

TEST(ViewportDrawMode, PartialOnlyWhenSlowAtThreeTimesOrVeryLarge) {
    Viewport v;
    // At the default zoom of 1 a stretch is chosen whatever the image size.
    EXPECT_EQ(v.chooseDrawMode(2000, 2000, 800, 600), DrawMode::Stretch);
    v.zoom = 2.0;
    v.lastFullStretchMs = 500;
    // Below zoom 3 the recorded stretch time is reset to 0 and a full draw is chosen.
    EXPECT_EQ(v.chooseDrawMode(2000, 2000, 800, 600), DrawMode::Full);  // below 3x the time is forgotten
    EXPECT_EQ(v.lastFullStretchMs, 0u);
    v.zoom = 3.0;
    v.lastFullStretchMs = 101;
    // At zoom 3, a last full stretch above 100 ms gives a partial draw; 100 ms exactly does not.
    EXPECT_EQ(v.chooseDrawMode(2000, 2000, 800, 600), DrawMode::Partial);
    EXPECT_EQ(v.chooseDrawMode(500, 2000, 800, 600), DrawMode::Full);  // narrower than the window
    v.lastFullStretchMs = 100;
    EXPECT_EQ(v.chooseDrawMode(2000, 2000, 800, 600), DrawMode::Full);
    v.zoom = 40.0;
    // At zoom 40, width 301 covers 12040 window pixels and gets a partial draw, while 300 covers
    // 12000 and does not.
    EXPECT_EQ(v.chooseDrawMode(301, 10, 800, 600), DrawMode::Partial);  // 12040 window pixels
    EXPECT_EQ(v.chooseDrawMode(300, 10, 800, 600), DrawMode::Full);
}

TEST(ViewportDrawMode, VisibleRectangleCoversEveryPartlyShownPixel) {
    Viewport v;
    v.zoom = 8.0;
    v.originX = -20;  // column 2 starts at window x -4
    v.originY = 0;
    // Window x 0 maps to (0 + 20) / 8 = 2.5, so column 2 is included; x 100 gives the exclusive
    // end 15, and the second call is clipped to the 50 x 50 image.
    EXPECT_EQ(v.visibleImageRect({0, 0, 100, 64}, 4096, 4096), (PixelRect{2, 0, 15, 8}));
    EXPECT_EQ(v.visibleImageRect({0, 0, 1000, 1000}, 50, 50), (PixelRect{2, 0, 50, 50}));
    EXPECT_EQ(v.imageToWindowRect({2, 0, 15, 8}), (PixelRect{-4, 0, 100, 64}));
    v.zoom = 0.125;
    v.originX = 0;
    // At zoom 0.125 one window pixel covers 8 x 8 image pixels.
    EXPECT_EQ(v.visibleImageRect({0, 0, 1, 1}, 4096, 4096), (PixelRect{0, 0, 8, 8}));
}

TEST(ViewportClampFrame, FitsTheImageButLeavesNinetyPixelsOfTheMainWindow) {
    // Each side is limited to the main window size less 90, and never below 1.
    EXPECT_EQ(clampFrameClientSize(320, 200, 1000, 800).width, 320);
    EXPECT_EQ(clampFrameClientSize(4000, 200, 1000, 800).width, 910);
    EXPECT_EQ(clampFrameClientSize(320, 4000, 1000, 800).height, 710);
    EXPECT_EQ(clampFrameClientSize(320, 200, 50, 50).width, 1);
}

TEST(ViewportStatusLine, FormatsEveryPart) {
    // Coordinates are shown one-based, so (9, 0) becomes (10 x 1), and zoom 0.5125 shows as 51%.
    StatusInfo s;
    s.width = 64;
    s.height = 32;
    s.cursor = {9, 0};
    s.paletteImage = true;
    s.paletteIndex = 200;
    s.red = 128;
    s.green = 176;
    s.blue = 255;
    s.zoom = 0.5125;
    EXPECT_EQ(statusLineText(s),
              "Size: (64 x 32)    Coordinates: (10 x 1)    Colour: #200 (R:128 G:176 B:255)    Magnify: (51%)");
    // Past the right edge x is shown as +(x - width + 1); the drag from (66, 0) to (64, -3) shows
    // -2 x -3.
    s.cursor = {64, -3};  // first column beyond the right edge; above the top
    s.paletteImage = false;
    s.zoom = 4.0;
    s.buttonHeld = true;
    s.pressPoint = {66, 0};
    s.brush = StatusInfo::Brush::Animated;
    EXPECT_EQ(statusLineText(s),
              "Size: (64 x 32)    Coordinates: (+1 x -3)    Colour: R:128 G:176 B:255    Magnify: (400%)"
              "    Drag: (-2 x -3)    (Animated Brush)");
    s.cursor = {70, 0};
    s.pressPoint = {70, 0};
    // With the rotate tool, the rotation takes the place of the drag part.
    s.rotateTool = true;
    s.rotation = 45;
    s.brush = StatusInfo::Brush::SingleFrame;
    EXPECT_EQ(statusLineText(s),
              "Size: (64 x 32)    Coordinates: (+7 x 1)    Colour: R:128 G:176 B:255    Magnify: (400%)"
              "    Rotation: 45\u00B0    (Single Frame Brush)");
    s.rotateTool = false;
    // A press and cursor on the same point count as a 1 x 1 drag.
    EXPECT_NE(statusLineText(s).find("Drag: (1 x 1)"), std::string::npos);
}

TEST(ViewportStatusLine, ReadsTheColourUnderTheCursor) {
    COXDIB pal;
    // An 8-bit image 4 pixels wide and 3 high, with index 9 put at column 3 of row 2.
    ASSERT_TRUE(pal.Create(8, 4, 3));
    pal.Row(2)[3] = 9;
    StatusInfo s;
    ASSERT_TRUE(readColourUnder(pal, {3, 2}, s));
    EXPECT_TRUE(s.paletteImage);
    EXPECT_EQ(s.paletteIndex, 9);
    EXPECT_EQ(makeColour(s.red, s.green, s.blue), pal.GetPaletteEntry(9));
    // Column 4 is off the image, so false is returned and the last fields are left as they were.
    EXPECT_FALSE(readColourUnder(pal, {4, 2}, s));
    EXPECT_EQ(s.paletteIndex, 9);  // kept while off the image

    COXDIB rgb;
    ASSERT_TRUE(rgb.Create(24, 2, 2));
    // 24-bit rows hold 3 bytes per pixel in blue, green, red order, so pixel 1 begins at byte 3.
    uint8_t* px = rgb.Row(1) + 3;
    px[0] = 1;  // blue
    px[1] = 2;
    px[2] = 3;  // red
    ASSERT_TRUE(readColourUnder(rgb, {1, 1}, s));
    EXPECT_FALSE(s.paletteImage);
    EXPECT_EQ(s.red, 3);
    EXPECT_EQ(s.green, 2);
    EXPECT_EQ(s.blue, 1);
}
