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
    h.state.tools.previewSkip = 2;
    h.moveTo(4, 4);
    h.moveTo(5, 5);
    EXPECT_EQ(h.count(0x000000), 0);
    h.moveTo(6, 6);
    EXPECT_EQ(h.count(0x000000), 1);
}

TEST(Preview, NoStampWhileTheViewIsInactiveOrJustActivated) {
    PaintHarness h(24, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    h.activation = 1;
    h.click(4, 4);
    h.activation = 2;
    h.state.engine.viewActive = false;
    h.click(5, 5);
    h.moveTo(6, 6);
    EXPECT_EQ(h.count(0x000000), 0);
}

}  // namespace
}  // namespace pixmara

namespace pixmara {

// The observer is told once per event which area changed; together the
// areas cover every pixel a stroke and its preview touched, so redrawing
// only them never leaves stale pixels.
TEST(DirtyArea, OneChangeNoticePerEventCoversEveryChangedPixel) {
    test::PaintHarness h(24, 64, 64);
    h.state.chooseShape(1031);  // Diam 5
    h.state.chooseTool(ToolId::Paint);
    h.moveTo(40, 40);  // the preview
    h.changedRects.clear();
    h.toolChanges = 0;
    const COXDIB before = *h.state.editedImage();
    h.stroke({{10, 10}, {20, 11}, {30, 12}});  // down, two drags, up
    ASSERT_FALSE(h.changedRects.empty());
    EXPECT_LE(h.changedRects.size(), 3u) << "the up changes nothing here";
    const COXDIB& after = *h.state.editedImage();
    auto covered = [&](int x, int y) {
        for (const PixelRect& r : h.changedRects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    };
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::memcmp(before.Row(y) + x * 3, after.Row(y) + x * 3, 3) != 0) {
                ++changed;
                EXPECT_TRUE(covered(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 20);
    DirtyArea rest;
    EXPECT_FALSE(h.state.engine.takeDirty(rest)) << "everything was handed over";
    EXPECT_EQ(h.toolChanges, 0) << "painting does not change the tool";
}

}  // namespace pixmara
