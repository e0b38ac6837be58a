/*
 * Tests the document's undo ring on its own through recordUndoStep, undoStep and redoStep, with no
 * painting tools. A test builds frames with addFrames, makes strokes that record a step and then
 * set one pixel, and runs Undo and Redo through a fixture whose hooks count preview removals,
 * frame clamps and exchanges. The cases pin down the counters (undoCount starts at -1, ten steps
 * fit in the ring), the swap of image blocks, and when a step is Skipped or Refused: removed or
 * reused frames, deleted or resized layers, retargeted or forgotten images. A fresh 24-bit image
 * reads 255 and a fresh 8-bit one 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "image/Undo.h"

using namespace pixmara;
using platform::ScriptedPrompter;

namespace {

// A document of `frames` frames, each a bits-per-pixel image of w x h.
void addFrames(CAnimDoc& doc, int frames, int bits, int w, int h) {
    // Every frame in the document is set to this format, not only the new ones, so use it on an
    // empty document.
    doc.CreateFrames(frames);
    for (auto& f : doc.frames) {
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(f->image.Create(bits, w, h));
        f->depth = uint8_t(bits);
        f->width = w;
        f->height = h;
    }
}

std::vector<uint8_t> bytesOf(const COXDIB& image) {
    // The whole packed block is compared, not just the pixel bits.
    auto block = image.PackedDib();
    return {block.begin(), block.end()};
}

// A "stroke" as the painting tools do it: record, then change a pixel.
void stroke(CAnimDoc& doc, int frame, uint8_t value, int x = 0, int y = 0) {
    AnimFrame* f = doc.FrameAt(frame);
    // Records the edited image, so a current layer or alpha plane gets the step; on 24-bit images
    // only the first byte of the pixel changes.
    ASSERT_TRUE(recordUndoStep(doc, f));
    f->editedImage().Row(y)[x] = value;
}

struct RecordingHooks : UndoHooks {
    int previewOff = 0, clamps = 0;
    std::vector<UndoExchange> exchanges;
    void takePreviewOff() override { ++previewOff; }
    void clampFrame(CAnimDoc&) override { ++clamps; }
    void exchanged(CAnimDoc&, const UndoExchange& e) override { exchanges.push_back(e); }
};

// Each test starts from an empty document and an empty ring.
struct UndoFixture : ::testing::Test {
    CAnimDoc doc;
    ScriptedPrompter prompter;
    RecordingHooks hooks;

    UndoResult undo() { return undoStep(doc, prompter, hooks); }
    UndoResult redo() { return redoStep(doc, prompter, hooks); }
    uint8_t pixel(int frame = 0, int x = 0, int y = 0) { return doc.FrameAt(frame)->image.Row(y)[x]; }
};

}  // namespace

// The eleventh stroke takes the oldest slot, so ten steps remain (undoCount 9 is the last one's
// index). Ten undos go back to the value before the second stroke; the first stroke's step was
// overwritten.
TEST_F(UndoFixture, ElevenStrokesElevenUndosOnlyTenUndo) {
    addFrames(doc, 1, 8, 4, 4);
    for (int k = 1; k <= 11; ++k) stroke(doc, 0, uint8_t(k));
    EXPECT_EQ(doc.undo.undoCount, 9);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(undo(), UndoResult::Exchanged) << "undo " << k;
    EXPECT_EQ(undo(), UndoResult::Nothing);
    EXPECT_EQ(pixel(), 1);  // as it was after the first stroke
    EXPECT_EQ(doc.undo.undoCount, -1);
}

TEST_F(UndoFixture, UndoThenRedoReturnsExactlyToTheStateBeforeTheUndo) {
    addFrames(doc, 1, 24, 5, 3);
    EXPECT_EQ(redo(), UndoResult::Nothing);  // nothing was ever undone
    const auto blank = bytesOf(doc.frames[0]->image);
    stroke(doc, 0, 7, 2, 1);
    stroke(doc, 0, 9, 4, 2);
    const auto painted = bytesOf(doc.frames[0]->image);

    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(bytesOf(doc.frames[0]->image), blank);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(bytesOf(doc.frames[0]->image), painted);
    EXPECT_EQ(redo(), UndoResult::Nothing);  // the next slot was never used
    EXPECT_EQ(doc.undo.undoCount, 1);
    EXPECT_EQ(doc.undo.undoPos, 1);
    // One preview removal and one exchange for each of the four exchanges.
    EXPECT_EQ(hooks.previewOff, 4);
    ASSERT_EQ(hooks.exchanges.size(), 4u);
    EXPECT_EQ(hooks.exchanges[0].kind, UndoImageKind::Main);
    EXPECT_TRUE(hooks.exchanges[0].trueColour);
    EXPECT_EQ(hooks.clamps, 0);
}

// After Undo the live image owns the block the step held and the step owns the old live block:
// pointers swap, no bytes move.
TEST_F(UndoFixture, TheExchangeSwapsBlocksInsteadOfCopying) {
    addFrames(doc, 1, 24, 64, 64);
    stroke(doc, 0, 1);
    const uint8_t* live = doc.frames[0]->image.GetBits();
    const uint8_t* stored = doc.undo.slot(0).copy.GetBits();
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.frames[0]->image.GetBits(), stored);
    EXPECT_EQ(doc.undo.slot(0).copy.GetBits(), live);
}

// Each stroke holds one packed copy; the eleventh overwrites slot 0 and reuses its block, so the
// total stays at ten copies.
TEST_F(UndoFixture, TenStepsHoldTenCopiesAndReuseTheirBlocks) {
    addFrames(doc, 1, 24, 32, 16);
    const size_t one = doc.frames[0]->image.PackedDib().size();
    for (int k = 0; k < 10; ++k) stroke(doc, 0, uint8_t(k));
    EXPECT_EQ(doc.undo.bytesHeld(), 10 * one);
    // Recording over the oldest step writes into its block.
    const uint8_t* oldest = doc.undo.slot(0).copy.GetBits();
    stroke(doc, 0, 99);
    EXPECT_EQ(doc.undo.slot(0).copy.GetBits(), oldest);
    EXPECT_EQ(doc.undo.bytesHeld(), 10 * one);
}

// Ten undos walk undoPos back through all ten slots, wrapping from 0 to 9, while undoCount falls
// to -1; the first redo then lands on slot 0 with count 0.
TEST_F(UndoFixture, RedoWrapsFromMinusOneToTheFirstSlot) {
    addFrames(doc, 1, 8, 2, 2);
    for (int k = 1; k <= 10; ++k) stroke(doc, 0, uint8_t(k));
    for (int k = 0; k < 10; ++k) undo();
    EXPECT_EQ(doc.undo.undoCount, -1);
    EXPECT_EQ(doc.undo.undoPos, 9);
    EXPECT_EQ(pixel(), 0);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.undo.undoPos, 0);
    EXPECT_EQ(doc.undo.undoCount, 0);
    EXPECT_EQ(pixel(), 1);
    // A full ring cannot be redone further.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(), 10);
    EXPECT_EQ(redo(), UndoResult::Nothing);
}

// After three strokes and two undos, the new stroke takes slot 1 and empties slot 2, so there is
// nothing to redo.
TEST_F(UndoFixture, RecordingAfterUndoDropsTheRedoChain) {
    addFrames(doc, 1, 8, 2, 2);
    stroke(doc, 0, 1);
    stroke(doc, 0, 2);
    stroke(doc, 0, 3);
    undo();
    undo();
    EXPECT_EQ(pixel(), 1);
    stroke(doc, 0, 50);
    EXPECT_EQ(redo(), UndoResult::Nothing);  // the state "3" must not come back
    EXPECT_EQ(pixel(), 50);
    EXPECT_TRUE(doc.undo.slot(2).isEmpty());
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(), 1);
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(), 0);
}

// The step was taken on frame 2, so Undo makes frame 2 current even though frame 0 was showing.
TEST_F(UndoFixture, UndoSwitchesToTheFrameOfTheStep) {
    addFrames(doc, 4, 8, 3, 3);
    stroke(doc, 2, 5);
    doc.currentFrame = 0;
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.currentFrame, 2);
    EXPECT_EQ(pixel(2), 0);
    ASSERT_EQ(hooks.exchanges.size(), 1u);
    EXPECT_EQ(hooks.exchanges[0].frame, 2);
}

TEST_F(UndoFixture, UndoOfADepthChangeRestoresDepthAndSize) {
    addFrames(doc, 1, 24, 6, 4);
    AnimFrame& f = *doc.frames[0];
    // Sets the third byte of pixel 2 in row 1, so the recorded picture is not blank.
    f.image.Row(1)[3 * 2 + 2] = 17;
    const auto before = bytesOf(f.image);
    ASSERT_TRUE(recordUndoStep(doc, &f));
    // A conversion to 256 colours that also changed the size.
    ASSERT_TRUE(f.image.Create(8, 3, 2));
    f.depth = 8;
    f.width = 3;
    f.height = 2;
    const auto converted = bytesOf(f.image);

    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(f.depth, 24);
    EXPECT_EQ(f.width, 6);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(bytesOf(f.image), before);
    // Each exchange that changes the frame's size or depth clamps once: one for Undo, one more for
    // Redo.
    EXPECT_EQ(hooks.clamps, 1);
    EXPECT_TRUE(hooks.exchanges.back().sizeChanged);

    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(f.depth, 8);
    EXPECT_EQ(f.width, 3);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(bytesOf(f.image), converted);
    EXPECT_FALSE(hooks.exchanges.back().trueColour);
    EXPECT_EQ(hooks.clamps, 2);
}

// The step for frame 2 has no frame after the removal: Undo skips it, moves the counter past it,
// and leaves the current frame alone.
TEST_F(UndoFixture, AStepWhoseFrameWasRemovedIsSkipped) {
    addFrames(doc, 3, 8, 2, 2);
    stroke(doc, 0, 4);
    stroke(doc, 2, 6);
    doc.frames.pop_back();
    doc.renumberFrames();
    doc.currentFrame = 1;

    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(doc.currentFrame, 1);
    EXPECT_EQ(pixel(0), 4);
    EXPECT_EQ(doc.undo.undoCount, 0);
    EXPECT_EQ(undo(), UndoResult::Exchanged);  // the step before it
    EXPECT_EQ(pixel(0), 0);
}

// A frame that takes the memory, the position and the image object of a
// removed one is another frame: the removed frame's steps stay away from it.
TEST_F(UndoFixture, AFrameInTheMemoryOfARemovedOneIsNotTheStepsFrame) {
    addFrames(doc, 3, 8, 2, 2);
    stroke(doc, 0, 4);
    stroke(doc, 2, 6);
    AnimFrame& reused = *doc.frames[2];
    // The frame keeps its address and image object, yet Undo must not write the old step into it.
    reused = AnimFrame{};  // same address, same image object, new frame
    reused.index = 2;
    ASSERT_TRUE(reused.image.Create(8, 2, 2));
    reused.depth = 8, reused.width = 2, reused.height = 2;
    reused.image.Row(0)[0] = 77;

    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(pixel(2), 77);
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(0), 0);
}

// Steps follow their frame when frames before it come and go.
TEST_F(UndoFixture, UndoFindsItsFrameAfterAnotherFrameMovedItsIndex) {
    addFrames(doc, 2, 8, 2, 2);
    stroke(doc, 1, 9);
    doc.frames.insert(doc.frames.begin(), std::make_unique<AnimFrame>());
    doc.renumberFrames();
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.currentFrame, 2);
    EXPECT_EQ(pixel(2), 0);
    EXPECT_EQ(hooks.exchanges.back().frame, 2);
}

// Forgetting frees frame 1's copy and marks only its slot vanished; Undo then passes over it
// without touching the frame.
TEST_F(UndoFixture, ForgettingAFrameReleasesItsStepsAndSkipsThem) {
    addFrames(doc, 2, 8, 4, 4);
    stroke(doc, 0, 1);
    stroke(doc, 1, 2);
    const size_t held = doc.undo.bytesHeld();
    forgetUndoStepsOf(doc, *doc.frames[1]);
    EXPECT_TRUE(doc.undo.slot(1).vanished());
    EXPECT_FALSE(doc.undo.slot(0).vanished());
    EXPECT_LT(doc.undo.bytesHeld(), held);
    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(pixel(1), 2);  // the frame is still here in this test: it must not change
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(0), 0);
}

// The step belongs to layer 1, which is gone; layer 0 keeps its fresh 255.
TEST_F(UndoFixture, AStepOfADeletedLayerIsSkipped) {
    addFrames(doc, 1, 24, 2, 2);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(2);
    for (auto& l : f.layers) l.image.Create(24, 2, 2);
    f.currentLayer = 1;
    stroke(doc, 0, 8);
    f.layers.pop_back();
    f.currentLayer = 0;
    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 255);
}

// Recorded while the frame's nominal depth is 8 and a layer exists: Undo shows the message and
// changes neither the counters nor the layer.
TEST_F(UndoFixture, ALayerStepOfANonTrueColourFrameIsRefused) {
    addFrames(doc, 1, 24, 2, 2);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(1);
    f.layers[0].image.Create(24, 2, 2);
    f.currentLayer = 0;
    f.depth = 8;  // the frame's nominal depth when the step is taken
    stroke(doc, 0, 3);
    EXPECT_EQ(undo(), UndoResult::Refused);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Cannot Undo");
    EXPECT_EQ(prompter.messages()[0].text,
              "Cannot undo to non True Colour image while layers exist. Remove all layers first.");
    EXPECT_EQ(doc.undo.undoCount, 0);  // the counters stay
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 3);
}

// Undo restores alpha first, then layer 0, in reverse order of recording, each into its own image.
TEST_F(UndoFixture, AlphaAndLayerStepsRestoreTheirOwnImage) {
    addFrames(doc, 1, 24, 2, 2);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(1);
    f.layers[0].image.Create(24, 2, 2);
    f.currentLayer = 0;
    f.alpha = std::make_unique<COXDIB>();
    f.alpha->Create(8, 2, 2);
    f.hasAlpha = true;

    stroke(doc, 0, 10);  // layer 0
    f.editingAlpha = true;
    stroke(doc, 0, 20);  // alpha channel
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(hooks.exchanges.back().kind, UndoImageKind::Alpha);
    EXPECT_EQ(f.alpha->Row(0)[0], 0);
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(hooks.exchanges.back().kind, UndoImageKind::Layer);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 255);
    EXPECT_EQ(f.image.Row(0)[0], 255);  // the main image was never touched
}

// The step's 4 x 4 copy no longer fits the 2 x 2 frame, so it is skipped and the layer stays 2 x
// 2.
TEST_F(UndoFixture, ALayerCopyOfAnotherSizeThanItsFrameIsSkipped) {
    addFrames(doc, 1, 24, 4, 4);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(1);
    f.layers[0].image.Create(24, 4, 4);
    f.currentLayer = 0;
    stroke(doc, 0, 1);
    // The frame is resized without an undo step (layers cannot be undone then).
    f.layers[0].image.Create(24, 2, 2);
    f.image.Create(24, 2, 2);
    f.width = f.height = 2;
    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(f.layers[0].image.Width(), 2);
}

// Retargeting moves the step from the main image to layer 0, so Undo restores the layer and leaves
// the main image's 41.
TEST_F(UndoFixture, RetargetFollowsTheMainImageIntoTheFirstLayer) {
    addFrames(doc, 1, 24, 2, 2);
    AnimFrame& f = *doc.frames[0];
    stroke(doc, 0, 40);
    // The first layer takes the picture and becomes the edited image.
    f.layers.resize(1);
    f.layers[0].image = f.image;
    f.currentLayer = 0;
    retargetUndoOwner(doc, &f.image, &f.layers[0].image);
    f.image.Row(0)[0] = 41;  // the compiled image, rebuilt at every repaint

    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(hooks.exchanges.back().kind, UndoImageKind::Layer);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 255);
    EXPECT_EQ(f.image.Row(0)[0], 41);
}

// After the discard, both directions are empty, no bytes are held and the picture keeps its
// current value 1.
TEST_F(UndoFixture, DiscardLeavesNothingToUndoOrRedo) {
    addFrames(doc, 1, 8, 2, 2);
    stroke(doc, 0, 1);
    stroke(doc, 0, 2);
    undo();
    discardUndoSteps(doc);
    EXPECT_EQ(undo(), UndoResult::Nothing);
    EXPECT_EQ(redo(), UndoResult::Nothing);
    EXPECT_EQ(doc.undo.bytesHeld(), 0u);
    EXPECT_EQ(pixel(), 1);
    stroke(doc, 0, 3);  // recording works again afterwards
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(), 1);
}

// The first recording only clears createdNew; the second marks the document modified. A null frame
// and an image not of the frame are turned down, so only two steps exist (undoCount 1).
TEST_F(UndoFixture, RecordingClearsCreatedNewOrMarksModified) {
    addFrames(doc, 1, 8, 2, 2);
    doc.createdNew = true;
    ASSERT_TRUE(recordUndoStep(doc, doc.frames[0].get()));
    EXPECT_FALSE(doc.createdNew);
    EXPECT_FALSE(doc.isModified());
    ASSERT_TRUE(recordUndoStep(doc, doc.frames[0].get()));
    EXPECT_TRUE(doc.isModified());

    EXPECT_FALSE(recordUndoStep(doc, nullptr));
    COXDIB stranger;
    stranger.Create(8, 2, 2);
    EXPECT_FALSE(recordUndoStep(doc, doc.frames[0].get(), stranger));
    EXPECT_EQ(doc.undo.undoCount, 1);
}

// Undo brings back depth 4 and the old palette entry; the slot now holds the exchanged state at
// depth 8.
TEST_F(UndoFixture, TheStepKeepsTheFrameDepthAndPalette) {
    addFrames(doc, 1, 8, 2, 2);
    AnimFrame& f = *doc.frames[0];
    f.depth = 4;
    ASSERT_TRUE(recordUndoStep(doc, &f));
    f.image.SetPaletteEntry(3, 0x123456);
    f.depth = 8;
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(f.depth, 4);
    EXPECT_NE(f.image.GetPaletteEntry(3), 0x123456u);
    EXPECT_EQ(doc.undo.slot(0).depth, 8);
}

// The step holds no bytes, yet Undo still goes to its frame and counts it; the second Undo reaches
// the stroke, and two redos go forward over both.
TEST_F(UndoFixture, AnUnchangedStepHoldsNoCopyButCountsAsAStep) {
    addFrames(doc, 2, 24, 16, 16);
    stroke(doc, 1, 60);
    const size_t held = doc.undo.bytesHeld();
    // A fill with the colour already there: the step exists, the copy does not.
    ASSERT_TRUE(recordUnchangedUndoStep(doc, doc.FrameAt(0)));
    EXPECT_EQ(doc.undo.bytesHeld(), held);
    EXPECT_EQ(doc.undo.undoCount, 1);
    doc.currentFrame = 1;

    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.currentFrame, 0);  // the view still goes to the step's frame
    EXPECT_EQ(pixel(0), 255);
    EXPECT_EQ(undo(), UndoResult::Exchanged);  // then the stroke before it
    EXPECT_EQ(pixel(1), 255);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(pixel(1), 60);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(doc.undo.undoCount, 1);
    EXPECT_EQ(pixel(0), 255);
}

// Retargeting to nullptr declares layer 1's image gone and frees its copy, leaving two copies
// held; its step is then skipped by Undo and by Redo.
TEST_F(UndoFixture, StepsOfAnImageDeclaredGoneAreSkippedBothWaysAndFreed) {
    addFrames(doc, 1, 24, 8, 8);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(2);
    for (auto& l : f.layers) ASSERT_TRUE(l.image.Create(24, 8, 8));
    f.currentLayer = 0;
    stroke(doc, 0, 1);  // layer 0
    f.currentLayer = 1;
    stroke(doc, 0, 2);  // layer 1, about to be deleted
    f.currentLayer = 0;
    stroke(doc, 0, 3);  // layer 0 again
    const size_t one = f.image.PackedDib().size();
    retargetUndoOwner(doc, &f.layers[1].image, nullptr);
    f.layers.pop_back();
    EXPECT_EQ(doc.undo.bytesHeld(), 2 * one);

    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 1);
    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(undo(), UndoResult::Exchanged);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 255);
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(redo(), UndoResult::Skipped);  // Redo passes over it too
    EXPECT_EQ(redo(), UndoResult::Exchanged);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 3);
}

// The step's 6 x 6 copy no longer fits the 3 x 3 frame, so it is skipped and the frame keeps its
// new size.
TEST_F(UndoFixture, AMainImageOfAnotherSizeIsSkippedWhileAlphaKeepsTheNewSize) {
    addFrames(doc, 1, 8, 6, 6);
    AnimFrame& f = *doc.frames[0];
    f.alpha = std::make_unique<COXDIB>();  // an alpha plane kept for saving
    ASSERT_TRUE(f.alpha->Create(8, 6, 6));
    stroke(doc, 0, 1);
    // Resized with its alpha plane, without an undo step.
    ASSERT_TRUE(f.image.Create(8, 3, 3));
    ASSERT_TRUE(f.alpha->Create(8, 3, 3));
    f.width = f.height = 3;
    EXPECT_EQ(undo(), UndoResult::Skipped);
    EXPECT_EQ(f.image.Width(), 3);
    EXPECT_EQ(f.width, 3);
}
