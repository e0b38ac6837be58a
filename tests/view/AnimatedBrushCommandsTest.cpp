// The animated brush commands: stepping through the brush frames by hand
// with the document's frame count as a further limit, the settings dialog
// and its settings entries, and the switch.
#include <gtest/gtest.h>

#include "brush/AnimatedBrushSettingsDialog.h"
#include "settings/SettingsStore.h"
#include "support/PaintHarness.h"
#include "view/AnimatedBrushCommands.h"

namespace pixmara {
namespace {

using test::PaintHarness;

// A palette brush of `frames` one-pixel frames, frame i of index 10 + i.
void installFrames(PaintHarness& h, int frames) {
    std::vector<std::vector<uint8_t>> f;
    for (int i = 0; i < frames; ++i) f.push_back({uint8_t(10 + i)});
    h.state.brush.install(false, f, 1, 1, 1, 1, std::nullopt, 0);
}

TEST(AnimatedBrushCommands, StepsFollowTheBrushAndTheDocumentFrames) {
    struct Case {
        int brushFrames, documentFrames, from;
        void (*command)(PainterState&);
        int to;
    };
    const Case cases[] = {
        {5, 3, 2, nextBrushFrame, 0},      // past the document's last frame
        {5, 3, 1, nextBrushFrame, 2},
        {5, 9, 4, nextBrushFrame, 0},      // past the brush's last frame
        {5, 9, 3, nextBrushFrame, 4},
        {5, 3, 0, previousBrushFrame, 2},  // to the brush's last, then no further than the document's
        {5, 9, 0, previousBrushFrame, 4},
        {5, 9, 3, previousBrushFrame, 2},
        {5, 3, 4, firstBrushFrame, 0},
        {1, 1, 0, nextBrushFrame, 0},
        {1, 1, 0, previousBrushFrame, 0},
    };
    for (const Case& c : cases) {
        PaintHarness h(8, 8, 8);
        h.addFrames(c.documentFrames - 1);
        installFrames(h, c.brushFrames);
        h.state.activeBrush().currentFrame = c.from;
        c.command(h.state);
        EXPECT_EQ(h.state.activeBrush().currentFrame, c.to)
            << c.brushFrames << " brush frames, " << c.documentFrames << " document frames, from " << c.from;
    }
}

TEST(AnimatedBrushCommands, TheStampUsesTheChosenFrame) {
    PaintHarness h(8, 8, 8);
    h.addFrames(2);
    installFrames(h, 3);
    h.state.chooseTool(ToolId::Paint);
    h.state.settings.controlType = 2;
    nextBrushFrame(h.state);
    nextBrushFrame(h.state);
    h.click(3, 3);
    EXPECT_EQ(h.pixel(3, 3), 12u);
    firstBrushFrame(h.state);
    h.click(4, 4);
    EXPECT_EQ(h.pixel(4, 4), 10u);
}

TEST(AnimatedBrushCommands, SettingsDialogOpensWithTheValuesAndStoresThemOnOk) {
    PaintHarness h(8, 8, 8);
    h.addFrames(5);
    SettingsStore store;
    h.state.settings.controlType = 1;
    AnimatedBrushSettingsDialog seen;
    h.prompter.onDialog<AnimatedBrushSettingsDialog>([&seen](AnimatedBrushSettingsDialog& d) {
        seen = d;
        d.frameDepth = 4;
        d.controlType = 2;
        return true;
    });
    ASSERT_TRUE(animatedBrushSettingsCommand(h.state, h.prompter, store));
    EXPECT_EQ(seen.frameDepth, 6) << "the default is the document's frame count";
    EXPECT_EQ(seen.frameCount, 6);
    EXPECT_EQ(seen.controlType, 1);
    EXPECT_EQ(h.state.settings.requestedSize, 4);
    EXPECT_EQ(h.state.settings.controlType, 2);
    EXPECT_EQ(store.getInt("Anim Brush", "Requested Size", 0), 4);
    EXPECT_EQ(store.getInt("Anim Brush", "Size", 0), 4);
    EXPECT_EQ(store.getInt("Anim Brush", "Control Type", 0), 2);

    // A value beyond the document is brought back into 1 ... frame count; Cancel keeps everything.
    h.prompter.onDialog<AnimatedBrushSettingsDialog>([](AnimatedBrushSettingsDialog& d) {
        d.frameDepth = 99;
        return true;
    });
    ASSERT_TRUE(animatedBrushSettingsCommand(h.state, h.prompter, store));
    EXPECT_EQ(h.state.settings.requestedSize, 6);
    h.prompter.cancelDialog();
    EXPECT_FALSE(animatedBrushSettingsCommand(h.state, h.prompter, store));
    EXPECT_EQ(store.getInt("Anim Brush", "Requested size", 0), 6);

    // The settings store's value is what the next start reads.
    ToolSettings loaded;
    loaded.load(store);
    EXPECT_EQ(loaded.requestedSize, 6);
    EXPECT_EQ(loaded.controlType, 2);
}

TEST(AnimatedBrushCommands, TheFieldIsKeptBetweenOneAndTheFrameCount) {
    const std::tuple<int, int, int> cases[] = {{0, 3, 1}, {-4, 3, 1}, {2, 3, 2}, {3, 3, 3}, {4, 3, 3}, {9999, 1, 1}};
    for (const auto& [typed, frames, kept] : cases)
        EXPECT_EQ(AnimatedBrushSettingsDialog::clampTyped(typed, frames), kept) << typed << " of " << frames;
}

TEST(AnimatedBrushCommands, TheSwitchFlipsAndChangesThePaintCursor) {
    PaintHarness h(8, 8, 8);
    const int before = h.toolChanges;
    EXPECT_TRUE(toggleAnimatedBrushes(h.state));
    EXPECT_TRUE(h.state.settings.animatedBrush);
    EXPECT_GT(h.toolChanges, before);
    EXPECT_FALSE(toggleAnimatedBrushes(h.state));
}

}  // namespace
}  // namespace pixmara
