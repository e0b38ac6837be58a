#include <gtest/gtest.h>

#include <cstring>

#include "support/PaintHarness.h"

namespace pixmara {
namespace {

using test::PaintHarness;

TEST(Preview, HoverShowsTheBrushAndPutsThePixelsBack) {
    for (int depth : {8, 24}) {
        PaintHarness h(depth, 40, 40);
        const uint32_t ink = depth == 24 ? 0x000000u : 1u;
        const uint32_t mark = depth == 24 ? 0x00FF00u : 7u;
        h.setPixel(10, 10, mark);
        h.state.chooseShape(1033);  // Diam 11, Paint current
        h.moveTo(10, 10);
        EXPECT_EQ(h.count(ink), 97) << depth;
        EXPECT_EQ(h.pixel(10, 10), ink);
        h.moveTo(30, 30);
        EXPECT_EQ(h.pixel(10, 10), mark) << "the backing went back";
        EXPECT_EQ(h.count(ink), 97);
        h.moveTo(-100, -100);  // far outside: nothing shown, the old place restored
        EXPECT_EQ(h.count(ink), 0);
        h.moveTo(35, 2);  // clipped at the corner
        h.state.previewOff();
        EXPECT_EQ(h.count(ink), 0);
        EXPECT_EQ(h.pixel(10, 10), mark);
    }
}

TEST(Preview, PaintingAfterHoverKeepsTheFreshPaint) {
    PaintHarness h(24, 40, 40);
    h.state.chooseShape(1040);
    h.moveTo(10, 10);
    h.stroke({{10, 10}, {12, 10}});
    const int painted = h.count(0x000000);
    EXPECT_EQ(painted, 5 * 7);
    h.moveTo(30, 30);  // a hover after the stroke must not restore old pixels over it
    EXPECT_EQ(h.count(0x000000), painted + 25);
    h.state.previewOff();
    EXPECT_EQ(h.count(0x000000), painted);
}

TEST(Preview, ToolsWithoutAPreviewOnlyReadTheColour) {
    PaintHarness h(24, 16, 16);
    h.setPixel(4, 4, 0x123456);
    h.state.chooseTool(ToolId::Fill);
    h.moveTo(4, 4);
    EXPECT_EQ(h.state.currentTool()->colourUnderCursor, 0x123456u);
    EXPECT_EQ(h.count(0x000000), 0);
}

TEST(Preview, SkipCounterHidesTheFirstHovers) {
    PaintHarness h(24, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    h.state.previewSkip = 2;
    h.moveTo(4, 4);
    h.moveTo(5, 5);
    EXPECT_EQ(h.count(0x000000), 0);
    h.moveTo(6, 6);
    EXPECT_EQ(h.count(0x000000), 1);
}

TEST(Preview, NoStampWhileTheViewIsInactiveOrJustActivated) {
    PaintHarness h(24, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    h.state.activationMoves = 1;
    h.click(4, 4);
    h.state.activationMoves = 2;
    h.state.viewActive = false;
    h.click(5, 5);
    h.moveTo(6, 6);
    EXPECT_EQ(h.count(0x000000), 0);
}

}  // namespace
}  // namespace pixmara

namespace pixmara {

// The area a view must redraw covers every pixel a stroke and its preview
// touched, so redrawing only that area never leaves stale pixels.
TEST(DirtyArea, CoversEveryChangedPixel) {
    test::PaintHarness h(24, 64, 64);
    h.state.chooseShape(1031);  // Diam 5
    h.state.chooseTool(ToolId::Paint);
    PainterState::DirtyArea area;
    h.state.takeDirty(area);  // forget what choosing did
    const COXDIB before = *h.state.editedImage();
    h.stroke({{10, 10}, {30, 12}});
    ASSERT_TRUE(h.state.takeDirty(area));
    const COXDIB& after = *h.state.editedImage();
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::memcmp(before.Row(y) + x * 3, after.Row(y) + x * 3, 3) != 0) {
                ++changed;
                EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top && y < area.bottom) << x << "," << y;
            }
    EXPECT_GT(changed, 20);
    EXPECT_FALSE(h.state.takeDirty(area));  // handed over once
}

}  // namespace pixmara
