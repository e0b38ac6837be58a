// Grabbing brushes through the real tool dispatch: the square and shaped
// grab tools, the right-button cut, Copy Whole Image Into Brush, animated
// grabs over several frames and the Colour Stencil.
#include <gtest/gtest.h>

#include <algorithm>

#include "brush/BrushGrab.h"
#include "brush/GrabMask.h"
#include "support/PaintHarness.h"
#include "view/BrushGrabCommands.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// Every pixel gets its own value: palette index (x + 3y) mod 200 + 20, or a
// true colour with x in red and y in green.
uint32_t patternAt(bool trueColour, int x, int y) {
    // Palette values lie in 20 ... 219, so they never equal background index 0 used by other
    // tests. True colours put x in red and y in green, with blue fixed at 77.
    return trueColour ? makeColour(uint8_t(x), uint8_t(y), 77) : uint32_t((x + 3 * y) % 200 + 20);
}

void fillPattern(PaintHarness& h) {
    // The picture's bit depth, not the settings, decides which pattern is written.
    const bool tc = h.image().GetBitCount() == 24;
    for (int y = 0; y < h.image().Height(); ++y)
        for (int x = 0; x < h.image().Width(); ++x) h.setPixel(x, y, patternAt(tc, x, y));
}

// The brush pixel (x, y) of frame f as a palette index or colour reference.
uint32_t brushPixel(const BrushSet& s, int x, int y, size_t f = 0) {
    // Frames are row-major with bytesPerPixel bytes per pixel. A true-colour pixel's first three
    // bytes go to makeColour in order.
    const uint8_t* p = s.frames[f].data() + (size_t(y) * size_t(s.width) + size_t(x)) * size_t(s.bytesPerPixel());
    return s.trueColour ? makeColour(p[0], p[1], p[2]) : p[0];
}

// Presses the button, moves once with it held, then releases at the end point, all through the
// real tool dispatch.
void dragGrab(PaintHarness& h, ToolId tool, Point from, Point to, unsigned button = kLeftButton) {
    h.state.chooseTool(tool);
    h.down(from.x, from.y, button);
    h.moveTo(to.x, to.y, button);
    h.up(to.x, to.y);
}

// Dragging from (10, 10) back to (3, 5) grabs columns 3 ... 10 and rows 5 ... 10. That is 8 x 6,
// so the order of the corners does not matter.
TEST(BrushGrab, SquareToolGrabsTheDraggedCornersInclusive) {
    for (int depth : {8, 24}) {
        SCOPED_TRACE(depth);
        PaintHarness h(depth, 40, 30);
        fillPattern(h);
        dragGrab(h, ToolId::GrabSquareBrush, {10, 10}, {3, 5});
        const BrushSet& s = h.state.activeBrush();
        EXPECT_EQ(s.width, 8);
        EXPECT_EQ(s.height, 6);
        EXPECT_EQ(s.handleX, 5);
        EXPECT_EQ(s.handleY, 4);
        ASSERT_EQ(s.frames.size(), 1u);
        const bool tc = depth == 24;
        for (Point p : {Point{0, 0}, Point{7, 0}, Point{0, 5}, Point{7, 5}, Point{3, 2}})
            EXPECT_EQ(brushPixel(s, p.x, p.y), patternAt(tc, 3 + p.x, 5 + p.y)) << p.x << "," << p.y;
        EXPECT_EQ(h.state.brush.mode, kBrushGrabbed);
        EXPECT_EQ(h.state.currentId(), ToolId::Paint);
        // The transparent value is the low 24 bits of trueColourTable[0] for true colour, or index
        // 0 for palette.
        EXPECT_EQ(s.transparent, tc ? h.doc.trueColourTable[0] & 0xFFFFFF : 0u);
        // A palette grab copies the picture's palette into the brush; entry 37 is one sample.
        if (!tc) EXPECT_EQ((*s.palette)[37], h.image().GetPaletteEntry(37));
        EXPECT_FALSE(h.state.engine.rubberBand.active);
        EXPECT_EQ(h.undoSteps, 0) << "a left-button grab changes no pixel";
        // The other kind's set is left alone.
        EXPECT_FALSE(h.state.brush.set(!tc).usable());
    }
}

// On a 40 x 30 picture, (-5, -5) to (2, 3) is cut to 0 ... 2 by 0 ... 3, giving 3 x 4. (35, 25) to
// (60, 90) is cut to 35 ... 39 by 25 ... 29, giving 5 x 5.
TEST(BrushGrab, RectanglesAreCutAtTheImageEdgeAndOutsideGrabsNothing) {
    struct Case {
        Point a, b;
        int width, height;  // 0: nothing grabbed
    };
    const Case cases[] = {
        {{-5, -5}, {2, 3}, 3, 4},      // cut at the top-left
        {{35, 25}, {60, 90}, 5, 5},    // cut at the bottom-right
        {{45, 5}, {60, 9}, 0, 0},      // wholly right of the image
        {{-9, -9}, {-1, -1}, 0, 0},    // wholly above and left
        {{7, 7}, {7, 7}, 1, 1},        // a click grabs one pixel
    };
    for (const Case& c : cases) {
        PaintHarness h(24, 40, 30);
        fillPattern(h);
        h.installBrush({{0x0000FF}});  // a grabbed brush in use
        const BrushSet before = h.state.activeBrush();
        dragGrab(h, ToolId::GrabSquareBrush, c.a, c.b);
        const BrushSet& s = h.state.activeBrush();
        // A grab of nothing leaves the installed 1-pixel brush in place and does not switch to
        // Paint.
        if (c.width == 0) {
            EXPECT_EQ(s.width, 1);
            EXPECT_EQ(s.frames, before.frames);
            EXPECT_TRUE(s.previous.empty) << "an empty grab keeps the previous brush as it was";
            EXPECT_EQ(h.state.currentId(), ToolId::GrabSquareBrush);
        } else {
            EXPECT_EQ(s.width, c.width);
            EXPECT_EQ(s.height, c.height);
            EXPECT_FALSE(s.previous.empty) << "the grabbed brush in use became the previous one";
            EXPECT_EQ(s.previous.frames, before.frames);
        }
    }
}

// Makes the harness's document `frames` frames long, frame i filled with
// index 100 + i.
void makeAnimation(PaintHarness& h, int frames) {
    // addFrames adds frames after the existing one, hence frames - 1.
    h.addFrames(frames - 1);
    for (int i = 0; i < frames; ++i) {
        // Each frame must be shown before fill, because fill paints the frame being shown.
        h.show(i);
        h.fill(uint32_t(100 + i));
    }
}

// Asking for 5 frames from a 3-frame document gives 3. Starting at frame 2 and wrapping gives
// frames 2, 0, 1, which hold 102, 100, 101. The brush then starts at its own frame 0.
TEST(BrushGrab, AnimatedGrabWrapsFromTheCurrentFrame) {
    PaintHarness h(8, 16, 12);
    makeAnimation(h, 3);
    h.state.settings.animatedBrush = true;
    h.state.settings.requestedSize = 5;  // more than the document has
    h.show(2);
    dragGrab(h, ToolId::GrabSquareBrush, {1, 1}, {4, 3});
    const BrushSet& s = h.state.activeBrush();
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(brushPixel(s, 0, 0, 0), 102u);
    EXPECT_EQ(brushPixel(s, 0, 0, 1), 100u);
    EXPECT_EQ(brushPixel(s, 0, 0, 2), 101u);
    EXPECT_EQ(s.currentFrame, 0);

    // Requested 2 from frame 1: frames 1 and 2. Animated brushes off: one frame.
    h.show(1);
    // Two frames from frame 1 are frames 1 and 2, so brush frame 1 holds 102.
    h.state.settings.requestedSize = 2;
    dragGrab(h, ToolId::GrabSquareBrush, {1, 1}, {4, 3});
    ASSERT_EQ(h.state.activeBrush().frames.size(), 2u);
    EXPECT_EQ(brushPixel(h.state.activeBrush(), 0, 0, 1), 102u);
    h.state.settings.animatedBrush = false;
    dragGrab(h, ToolId::GrabSquareBrush, {1, 1}, {4, 3});
    EXPECT_EQ(h.state.activeBrush().frames.size(), 1u);
    // None of these grabs showed a message, because every frame has the same kind.
    EXPECT_TRUE(h.prompter.records.empty());
}

// Frames 1 and 3 are re-created in the other depth. Three frames from frame 0 visit frames 0, 1, 2
// and skip 1, leaving 2 brush frames and one message.
TEST(BrushGrab, MixedAnimationSkipsFramesOfTheOtherKindWithOneMessage) {
    for (bool trueColourGrab : {true, false}) {
        SCOPED_TRACE(trueColourGrab);
        // Frames: grabbed kind, other kind, grabbed kind, other kind.
        PaintHarness h(trueColourGrab ? 24 : 8, 16, 12);
        h.addFrames(3);
        for (int i : {1, 3}) {
            AnimFrame* f = h.doc.FrameAt(i);
            f->image.Create(trueColourGrab ? 8 : 24, 16, 12);
            f->depth = trueColourGrab ? 8 : 24;
        }
        h.state.settings.animatedBrush = true;
        h.state.settings.requestedSize = 3;
        h.show(0);
        dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {3, 3});
        EXPECT_EQ(h.state.activeBrush().frames.size(), 2u);
        ASSERT_EQ(h.prompter.records.size(), 1u);
        EXPECT_EQ(h.prompter.records[0].caption, kMixedAnimationCaption);
        EXPECT_EQ(h.prompter.records[0].text, trueColourGrab ? kMixedTrueColourGrabText : kMixedPaletteGrabText);

        // All four visited: two skipped, still one message.
        h.prompter.records.clear();
        // Size 0 visits all four frames and skips 1 and 3. The count of brush frames is still 2,
        // and only one message is shown.
        h.state.settings.requestedSize = 0;  // the document's frame count
        h.state.chooseTool(ToolId::GrabSquareBrush);
        dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {3, 3});
        EXPECT_EQ(h.state.activeBrush().frames.size(), 2u);
        EXPECT_EQ(h.prompter.records.size(), 1u);
    }
}

// Frame 1 is true colour but has an alpha plane being edited. The palette grab reads the alpha
// value 200 at (0, 0) instead of skipping the frame, and shows no message.
TEST(BrushGrab, APaletteGrabTakesTheAlphaPlaneOfATrueColourFrame) {
    PaintHarness h(8, 16, 12);
    makeAnimation(h, 2);
    AnimFrame* f = h.doc.FrameAt(1);
    f->image.Create(24, 16, 12);
    f->depth = 24;
    f->alpha = std::make_unique<COXDIB>();
    f->alpha->Create(8, 16, 12);
    f->alpha->Row(0)[0] = 200;
    f->hasAlpha = f->editingAlpha = true;
    h.state.settings.animatedBrush = true;
    h.show(0);
    dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {1, 1});
    ASSERT_EQ(h.state.activeBrush().frames.size(), 2u);
    EXPECT_EQ(brushPixel(h.state.activeBrush(), 0, 0, 1), 200u);
    EXPECT_TRUE(h.prompter.records.empty());
}

// Frame 1 is only 4 x 4. Brush pixel (0, 0) comes from it as 55, and (5, 5) lies beyond it and
// gets background 9, which is also the brush's transparent value.
TEST(BrushGrab, ALaterSmallerFrameGivesTransparentPixels) {
    PaintHarness h(8, 16, 12);
    makeAnimation(h, 2);
    AnimFrame* f = h.doc.FrameAt(1);
    f->image.Create(8, 4, 4);
    f->image.Row(0)[0] = 55;
    h.state.settings.animatedBrush = true;
    h.show(0);
    h.doc.background = 9;
    dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {7, 7});
    const BrushSet& s = h.state.activeBrush();
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(brushPixel(s, 0, 0, 1), 55u);
    EXPECT_EQ(brushPixel(s, 5, 5, 1), 9u);
    EXPECT_EQ(s.transparent, 9u);
}

TEST(BrushGrab, TheStencilMakesProtectedColoursTransparent) {
    PaintHarness h(8, 16, 16);
    fillPattern(h);
    h.doc.background = 3;
    // The index at (2, 1) is marked protected. With the stencil on, the grab replaces it with
    // background 3, and unprotected pixels such as (1, 1) are copied.
    const uint32_t protectedIndex = patternAt(false, 2, 1);
    h.doc.colourFlags[protectedIndex] = 1;
    h.state.settings.stencilOn = true;
    dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {5, 5});
    const BrushSet& s = h.state.activeBrush();
    EXPECT_EQ(brushPixel(s, 2, 1), 3u);
    EXPECT_EQ(brushPixel(s, 1, 1), patternAt(false, 1, 1));

    // Off, or on a true-colour picture, the stencil takes nothing away.
    h.state.settings.stencilOn = false;
    dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {5, 5});
    EXPECT_EQ(brushPixel(h.state.activeBrush(), 2, 1), protectedIndex);
}

// A right-button grab of columns 2 ... 6 and rows 2 ... 5 fills that rectangle with background 0
// after copying it. This is one undo step, and Undo restores (2, 2) and leaves (4, 3) at 0 as it
// was.
TEST(BrushGrab, RightButtonGrabCutsTheShapeOutAsOneUndoStep) {
    PaintHarness h(8, 20, 20);
    fillPattern(h);
    h.doc.background = 0;
    h.setPixel(4, 3, 0);  // already background inside the grabbed area
    dragGrab(h, ToolId::GrabSquareBrush, {2, 2}, {6, 5}, kRightButton);
    const BrushSet& s = h.state.activeBrush();
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(brushPixel(s, 0, 0), patternAt(false, 2, 2)) << "the brush keeps the picture";
    EXPECT_EQ(s.handleX, 3) << "the handle is back after the cut";
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool grabbed = x >= 2 && x <= 6 && y >= 2 && y <= 5;
            const uint32_t want = grabbed ? 0 : patternAt(false, x, y);
            ASSERT_EQ(h.pixel(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(h.undoSteps, 1);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    h.edit.runOneShot(ToolId::Undo);
    EXPECT_EQ(h.pixel(2, 2), patternAt(false, 2, 2));
    EXPECT_EQ(h.pixel(4, 3), 0u);
}

// With 10 x 10 tile symmetry on, a 2 x 2 cut still clears exactly 4 pixels, not one block per
// tile, and the symmetry setting stays on.
TEST(BrushGrab, TheCutIgnoresSymmetry) {
    PaintHarness h(24, 30, 30);
    fillPattern(h);
    h.state.settings.symmetryOn = true;
    h.state.settings.symmetryStyle = kSymmetryTile;
    h.state.settings.symmetryWidth = h.state.settings.symmetryHeight = 10;
    dragGrab(h, ToolId::GrabSquareBrush, {2, 2}, {3, 3}, kRightButton);
    const uint32_t bg = h.doc.trueColourTable[h.doc.background] & 0xFFFFFF;
    EXPECT_EQ(h.count(bg), 4);
    EXPECT_TRUE(h.state.settings.symmetryOn);
}

// A diamond outline around (10, 10) with corners 6 pixels away.
const std::vector<Point> kDiamond = {{10, 4}, {16, 10}, {10, 16}, {4, 10}};

// The diamond's bounding box is 4 ... 16, so 13 x 13. Brush (1, 2) is image (5, 6), at distance |5
// - 10| + |6 - 10| = 9 > 6, so it is outside and transparent. Brush (3, 6) is image (7, 10), at
// distance 3, so it is kept.
void expectDiamondBrush(PaintHarness& h) {
    const BrushSet& s = h.state.activeBrush();
    ASSERT_EQ(s.width, 13);
    ASSERT_EQ(s.height, 13);
    const uint32_t transparent = s.transparent;
    // Brush (0, 0) is image (4, 4): outside the diamond.
    EXPECT_EQ(brushPixel(s, 0, 0), transparent);
    EXPECT_EQ(brushPixel(s, 12, 12), transparent);
    EXPECT_EQ(brushPixel(s, 1, 2), transparent);
    // The outline and the inside stay.
    EXPECT_EQ(brushPixel(s, 6, 0), patternAt(false, 10, 4));
    EXPECT_EQ(brushPixel(s, 6, 6), patternAt(false, 10, 10));
    EXPECT_EQ(brushPixel(s, 3, 6), patternAt(false, 7, 10));
    EXPECT_EQ(brushPixel(s, 0, 6), patternAt(false, 4, 10));
    int kept = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) kept += brushPixel(s, x, y) != transparent;
    EXPECT_EQ(kept, 85) << "a diamond of radius 6 holds 2 * 6 * 7 + 1 pixels";
}

TEST(BrushGrab, ShapedGrabKeepsAClosedRingAndItsInside) {
    PaintHarness h(8, 24, 24);
    fillPattern(h);
    h.state.chooseTool(ToolId::GrabShapedBrush);
    std::vector<Point> ring = kDiamond;
    // Adding the start point again closes the outline. The second harness below omits it to show
    // the grab closes it by itself.
    ring.push_back(kDiamond.front());
    h.stroke(ring);
    expectDiamondBrush(h);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_FALSE(h.state.engine.rubberBand.active);

    // An open outline is closed back to its start.
    PaintHarness open(8, 24, 24);
    fillPattern(open);
    open.state.chooseTool(ToolId::GrabShapedBrush);
    open.stroke(kDiamond);
    expectDiamondBrush(open);
}

// Ctrl-clicks add corners one at a time while lineGrabCollecting holds. Each move shows the
// segment to the cursor as a rubber band. A move without Ctrl finishes the grab from all the
// collected corners.
TEST(BrushGrab, LineShapedGrabTakesCornersUntilCtrlIsReleased) {
    PaintHarness h(8, 24, 24);
    fillPattern(h);
    const COXDIB before = h.image();
    h.state.chooseTool(ToolId::GrabShapedBrush);
    h.down(kDiamond[0].x, kDiamond[0].y, kLeftButton, kCtrlKey);
    h.up(kDiamond[0].x, kDiamond[0].y, kCtrlKey);
    EXPECT_TRUE(h.state.lineGrabCollecting);
    for (size_t i = 1; i < kDiamond.size(); ++i) {
        h.moveTo(kDiamond[i].x - 1, kDiamond[i].y, 0, kCtrlKey);
        EXPECT_TRUE(h.state.engine.rubberBand.active) << "the segment to the cursor is shown";
        h.moveTo(kDiamond[i].x, kDiamond[i].y, 0, kCtrlKey);
        h.down(kDiamond[i].x, kDiamond[i].y, kLeftButton, kCtrlKey);
        h.up(kDiamond[i].x, kDiamond[i].y, kCtrlKey);
    }
    // No other tool while the corners are collected.
    EXPECT_FALSE(h.state.chooseTool(ToolId::Fill));
    EXPECT_EQ(h.state.currentId(), ToolId::GrabShapedBrush);
    EXPECT_EQ(h.state.activeBrush().width, 1) << "nothing grabbed yet";
    // Letting go of Ctrl: the next move arrives without it.
    h.moveTo(kDiamond.back().x, kDiamond.back().y, 0, 0);
    EXPECT_FALSE(h.state.lineGrabCollecting);
    expectDiamondBrush(h);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    EXPECT_FALSE(h.state.engine.rubberBand.active);
    // The picture is compared byte for byte with the copy taken before, so the rubber band left no
    // trace.
    const auto a = before.PackedDib(), b = h.image().PackedDib();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << "the rubber band never touched the picture";
}

TEST(BrushGrab, EscapeDropsALineShapedGrab) {
    PaintHarness h(8, 24, 24);
    h.state.chooseTool(ToolId::GrabShapedBrush);
    h.down(5, 5, kLeftButton, kCtrlKey);
    h.up(5, 5, kCtrlKey);
    h.moveTo(9, 9, 0, kCtrlKey);
    // cancel reports that it had something to drop, ends the collecting, and frees chooseTool
    // again.
    EXPECT_TRUE(h.state.tools.cancel());
    EXPECT_FALSE(h.state.lineGrabCollecting);
    EXPECT_TRUE(h.state.chooseTool(ToolId::Fill));
}

TEST(BrushGrab, ShapedGrabPointsAreClampedIntoTheImage) {
    PaintHarness h(24, 10, 10);
    fillPattern(h);
    h.state.chooseTool(ToolId::GrabShapedBrush);
    // Every corner lies off a 10 x 10 picture. Clamped into it, they give the whole picture, 10 x
    // 10.
    h.stroke({{-5, -5}, {20, -5}, {20, 20}, {-5, 20}, {-5, -5}});
    const BrushSet& s = h.state.activeBrush();
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.height, 10);
    EXPECT_EQ(brushPixel(s, 0, 0), patternAt(true, 0, 0));
    EXPECT_EQ(brushPixel(s, 9, 9), patternAt(true, 9, 9));
}

TEST(BrushGrab, GrabMaskFillsOnlyOutsideTheOutline) {
    GrabMask mask;
    // reset prepares a 6 x 5 mask. fillOutside then marks every cell reachable from beyond the
    // edge without crossing the outline, so the inside of a closed ring stays kUntouched.
    mask.reset(6, 5, 0, 0);
    // A ring along the image edge: its inside stays untouched.
    for (int x = 0; x < 6; ++x) mask.mark(x, 0), mask.mark(x, 4);
    for (int y = 0; y < 5; ++y) mask.mark(0, y), mask.mark(5, y);
    mask.fillOutside();
    EXPECT_EQ(mask.left(), 0);
    EXPECT_EQ(mask.top(), 0);
    EXPECT_EQ(mask.right(), 5);
    EXPECT_EQ(mask.bottom(), 4);
    EXPECT_EQ(mask.at(2, 2), GrabMask::kUntouched);
    EXPECT_EQ(mask.at(0, 0), GrabMask::kOutline);
    // Coordinates beyond the mask report kOutside rather than failing.
    EXPECT_EQ(mask.at(-1, -1), GrabMask::kOutside);
    EXPECT_EQ(mask.at(6, 5), GrabMask::kOutside);
}

// The animated settings ask for 3 frames, yet the copy is one frame of the whole 320 x 200
// picture. It keeps the Line tool and adds no undo step.
TEST(BrushGrab, CopyWholeImageIsOneFrameWithoutToolChange) {
    PaintHarness big(24, 320, 200);
    big.addFrames(2);
    big.state.settings.animatedBrush = true;
    big.state.settings.requestedSize = 3;
    big.state.chooseTool(ToolId::Line);
    fillPattern(big);
    EXPECT_TRUE(copyWholeImageIntoBrush(big.state));
    const BrushSet& s = big.state.activeBrush();
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 200);
    EXPECT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(brushPixel(s, 319, 199), patternAt(true, 319, 199));
    EXPECT_EQ(big.state.currentId(), ToolId::Line);
    EXPECT_EQ(big.undoSteps, 0);
}

TEST(BrushGrab, PaintingWithTheGrabbedBrushStampsItsShape) {
    PaintHarness h(8, 30, 30);
    fillPattern(h);
    h.doc.background = 0;
    dragGrab(h, ToolId::GrabSquareBrush, {0, 0}, {2, 1});
    h.fill(0);
    h.click(20, 20);
    // 3 x 2 brush, handle (2, 2): left = 20 + 2 - 3, top = 20 + 2 - 2.
    EXPECT_EQ(h.pixel(19, 20), patternAt(false, 0, 0));
    EXPECT_EQ(h.pixel(21, 21), patternAt(false, 2, 1));
    // All 6 stamped pixels come from the pattern, whose values are at least 20, so exactly 6
    // pixels differ from background 0.
    EXPECT_EQ(h.count(0), 30 * 30 - 6);
}

}  // namespace
}  // namespace pixmara
