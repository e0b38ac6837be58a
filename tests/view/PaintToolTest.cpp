#include <gtest/gtest.h>

#include "support/PaintHarness.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// A two-frame palette brush: a single pixel of index 5, then of index 6.
void installAnimatedBrush(PaintHarness& h) {
    h.state.brush.install(false, {{5}, {6}}, 1, 1, 1, 1, std::nullopt, 0);
}

TEST(PaintTool, AnimatedBrushAdvancesWhilePastingOrAfterEachPaste) {
    // Control Type 0: one frame per drag step.
    PaintHarness drag(8, 16, 16);
    installAnimatedBrush(drag);
    drag.state.chooseTool(ToolId::Paint);
    drag.state.settings.controlType = 0;
    drag.stroke({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
    // Each segment stamps its start and end point, so a step's start is
    // overwritten by the next step with the next frame: frame 0 paints 1-2,
    // frame 1 paints 2-3, frame 0 again paints 3-4.
    EXPECT_EQ(drag.pixel(1, 1), 5u);
    EXPECT_EQ(drag.pixel(2, 1), 6u);
    EXPECT_EQ(drag.pixel(3, 1), 5u);
    EXPECT_EQ(drag.pixel(4, 1), 5u);
    EXPECT_EQ(drag.state.activeBrush().currentFrame, 1);

    // Control Type 1: one frame per button-up.
    PaintHarness click(8, 16, 16);
    installAnimatedBrush(click);
    click.state.chooseTool(ToolId::Paint);
    click.state.settings.controlType = 1;
    click.click(1, 1);
    click.click(2, 2);
    click.click(3, 3);
    EXPECT_EQ(click.pixel(1, 1), 5u);
    EXPECT_EQ(click.pixel(2, 2), 6u);
    EXPECT_EQ(click.pixel(3, 3), 5u);

    // Control Type 2: manual, never advances.
    PaintHarness manual(8, 16, 16);
    installAnimatedBrush(manual);
    manual.state.chooseTool(ToolId::Paint);
    manual.state.settings.controlType = 2;
    manual.stroke({{1, 1}, {6, 1}});
    EXPECT_EQ(manual.count(5), 6);
}

TEST(PaintTool, SavingAsPreviousCutsFramesToTheDocument) {
    PaintHarness h(8, 16, 16);
    installAnimatedBrush(h);
    h.state.chooseShape(1031);  // the grabbed brush becomes the previous one
    EXPECT_EQ(h.state.activeBrush().previous.frames.size(), 1u) << "the document has one frame";
}

TEST(PaintTool, LeftPaintsForegroundAndRightBackgroundWithPlainPixels) {
    PaintHarness h(8, 16, 16);
    h.fill(9);
    h.state.chooseTool(ToolId::Paint);
    ASSERT_EQ(h.state.brush.mode, kBrushNone);
    h.stroke({{1, 1}, {5, 1}});
    h.stroke({{1, 3}, {5, 3}}, kRightButton);
    EXPECT_EQ(h.count(1), 5);
    EXPECT_EQ(h.count(0), 5);
}

}  // namespace
}  // namespace pixmara

#include "view/PainterToolInput.h"

namespace pixmara {
namespace {

TEST(PainterToolInput, TheViewsEventsReachThePaintTool) {
    test::PaintHarness h(24, 16, 16);
    PainterToolInput input(h.state);
    h.state.chooseTool(ToolId::Paint);
    EXPECT_TRUE(input.guardsActivationClick());
    input.hover({{3, 3}, 0});
    EXPECT_EQ(h.pixel(3, 3), 0x000000u) << "the preview";
    input.cursorLeft();
    EXPECT_EQ(h.pixel(3, 3), 0xFFFFFFu);
    input.down({{1, 1}, kToolLeft});
    input.drag({{5, 1}, kToolLeft});
    input.up({{5, 1}, 0});
    EXPECT_EQ(h.count(0x000000), 5);
    h.state.chooseTool(ToolId::GrabShapedBrush);
    EXPECT_TRUE(input.blocksZoomCommands());
    EXPECT_FALSE(input.guardsActivationClick());
}

TEST(PainterToolInput, BatchDocumentsShowingTheFirstImageAreNotPainted) {
    test::PaintHarness h(24, 16, 16);
    h.doc.isBatch = true;
    h.state.chooseTool(ToolId::Paint);
    h.stroke({{1, 1}, {5, 1}});
    EXPECT_EQ(h.count(0x000000), 0);
    h.state.chooseTool(ToolId::HandleImage);
    h.click(2, 2);  // tools that do not paint still work
    EXPECT_EQ(h.undoSteps, 0);
}

}  // namespace
}  // namespace pixmara
