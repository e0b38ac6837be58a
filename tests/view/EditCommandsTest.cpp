// Undo, Redo and Clear Image as the tool bar and the Edit menu run them,
// over strokes painted through the mouse protocol.

#include <gtest/gtest.h>

#include <vector>

#include "support/NullViewLink.h"
#include "support/PaintHarness.h"
#include "image/Undo.h"

namespace pixmara {
namespace {

using test::PaintHarness;

std::vector<uint8_t> bytesOf(const COXDIB& image) {
    // Copied into a vector so that two states of an image can be compared with == and printed on
    // failure.
    const auto block = image.PackedDib();
    return {block.begin(), block.end()};
}

TEST(EditCommands, ElevenStrokesThenElevenUndosUndoTen) {
    PaintHarness h(8, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    // The harness image starts with no index-1 pixels, so each of the eleven clicks adds exactly
    // one pixel of the foreground index 1.
    for (int k = 1; k <= 11; ++k) h.click(k, 0);
    EXPECT_EQ(h.count(1), 11);
    // Every Undo chosen from the tool bar runs once as a one-shot and is recorded in oneShots. The
    // eleventh finds the ring empty and changes nothing.
    for (int k = 0; k < 11; ++k) h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.oneShots.size(), 11u);
    // Only the first stroke is left: the ring holds ten steps.
    EXPECT_EQ(h.count(1), 1);
    EXPECT_EQ(h.pixel(1, 0), 1u);
    // A one-shot does not take the current tool's place.
    EXPECT_EQ(h.state.currentId(), ToolId::Paint) << "the tool in use stays current";
    EXPECT_FALSE(h.doc.undo.canUndo());
}

TEST(EditCommands, UndoThenRedoReturnsExactlyToTheStateBeforeTheUndo) {
    PaintHarness h(24, 16, 16);
    h.state.chooseShape(1300);
    h.state.chooseTool(ToolId::Line);
    h.stroke({{1, 1}, {12, 9}});
    h.stroke({{1, 9}, {12, 1}}, kRightButton);
    const auto painted = bytesOf(h.image());
    // The ring's counters are kept so the test can check that Redo restores the ring's position as
    // well as the pixels.
    const int8_t count = h.doc.undo.undoCount, pos = h.doc.undo.undoPos;

    h.state.chooseTool(ToolId::Undo);
    EXPECT_NE(bytesOf(h.image()), painted);
    h.state.chooseTool(ToolId::Redo);
    EXPECT_EQ(bytesOf(h.image()), painted);
    EXPECT_EQ(h.doc.undo.undoCount, count);
    EXPECT_EQ(h.doc.undo.undoPos, pos);
    // Only the two one-shots were recorded, with no extra tool choice between them.
    EXPECT_EQ(h.oneShots, (std::vector<ToolId>{ToolId::Undo, ToolId::Redo}));
}

TEST(EditCommands, RedoWithNothingUndoneDoesNothing) {
    PaintHarness h(8, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    h.click(3, 3);
    const auto painted = bytesOf(h.image());
    // Nothing to redo is not reported to the user: there are no prompter records and the image is
    // untouched.
    EXPECT_EQ(h.edit.redo(), UndoResult::Nothing);
    EXPECT_EQ(bytesOf(h.image()), painted);
    EXPECT_TRUE(h.prompter.records.empty());
}

TEST(EditCommands, TheMenuCommandsUndoAndRedo) {
    PaintHarness h(8, 16, 16);
    h.state.chooseTool(ToolId::Paint);
    h.click(3, 3);
    // Menu command ids go through runCommand, which returns true for the ones it handles.
    EXPECT_TRUE(h.edit.runCommand(kUndoCommand));
    EXPECT_EQ(h.pixel(3, 3), 0u);
    EXPECT_TRUE(h.edit.runCommand(kRedoCommand));
    EXPECT_EQ(h.pixel(3, 3), 1u);
    EXPECT_TRUE(h.oneShots.empty()) << "the menu does not go through the tool bar";
    // Each menu Undo and Redo ran Show Frame once.
    EXPECT_EQ(h.editHooks.showFrames, 2);
    // An id that runCommand does not handle returns false.
    EXPECT_FALSE(h.edit.runCommand(32775));
}

// Frame 3 is painted while it is shown, then frame 1 is shown. Undoing that step switches the
// document's current frame, the harness's frame and the painter's frame to 3 before restoring its
// pixel.
TEST(EditCommands, UndoOnAnotherFrameSwitchesTheViewToIt) {
    PaintHarness h(8, 16, 16);
    h.addFrames(3);
    h.show(3);
    h.state.chooseTool(ToolId::Paint);
    h.click(4, 4);
    h.show(1);
    ASSERT_EQ(h.doc.FrameAt(3)->image.Row(4)[4], 1);

    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.doc.currentFrame, 3);
    EXPECT_EQ(h.frame, h.doc.FrameAt(3)) << "Show Frame ran";
    EXPECT_EQ(h.state.frame, h.doc.FrameAt(3)) << "the painter follows the shown frame";
    EXPECT_EQ(h.doc.FrameAt(3)->image.Row(4)[4], 0);
}

TEST(EditCommands, UndoOfADepthChangeRestoresDepthAndSize) {
    PaintHarness h(24, 16, 12);
    // What a colour conversion to 256 colours of another size does.
    ASSERT_TRUE(recordUndoStep(h.doc, h.frame));
    h.frame->image.Create(8, 8, 6);
    h.frame->depth = 8;
    h.frame->width = 8;
    h.frame->height = 6;
    h.show(0);
    ASSERT_FALSE(h.state.editingTrueColour());

    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.frame->depth, 24);
    EXPECT_EQ(h.image().GetBitCount(), 24);
    EXPECT_EQ(h.frame->width, 16);
    EXPECT_EQ(h.frame->height, 12);
    EXPECT_EQ(h.image().Width(), 16);
    // Undo put back the frame's depth, width and height fields along with the image. One clamp
    // shows the frame window was fitted to the restored size.
    EXPECT_EQ(h.editHooks.clamps, 1) << "the frame window fits the new size";
    EXPECT_TRUE(h.state.editingTrueColour()) << "the painter uses the true-colour brush again";

    // Painting afterwards uses the true-colour colours.
    h.state.chooseShape(1300);
    h.state.chooseTool(ToolId::Paint);
    h.click(15, 11);
    // After the undo, painting uses the true-colour table entry of the foreground rather than a
    // palette index.
    EXPECT_EQ(h.pixel(15, 11), h.doc.trueColourTable[h.doc.foreground]);
}

// RedEye is chosen while the frame is 24-bit. The undo back to 8 bits leaves Paint as the current
// tool.
TEST(EditCommands, UndoToAPaletteImageLeavesTheRedEyeFilterForPaint) {
    PaintHarness h(8, 16, 16);
    ASSERT_TRUE(recordUndoStep(h.doc, h.frame));
    h.frame->image.Create(24, 16, 16);
    h.frame->depth = 24;
    h.show(0);
    ASSERT_TRUE(h.state.chooseTool(ToolId::RedEye));

    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.image().GetBitCount(), 8);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
}

TEST(EditCommands, AStepWhoseFrameWasRemovedIsSkipped) {
    PaintHarness h(8, 16, 16);
    h.addFrames(2);
    h.state.chooseTool(ToolId::Paint);
    h.click(1, 1);  // frame 0
    h.show(2);
    h.click(2, 2);  // frame 2
    h.show(0);
    // Removing the last frame, frame 2, leaves the newest step naming a frame that no longer
    // exists.
    h.doc.frames.pop_back();
    h.doc.renumberFrames();

    // The skipped step is dropped. undoCount then reads 0, the value the Fill test reads with one
    // step still held, so the next Undo reaches frame 0's stroke.
    EXPECT_EQ(h.edit.undo(), UndoResult::Skipped);
    EXPECT_EQ(h.pixel(1, 1), 1u) << "nothing changed";
    EXPECT_EQ(h.doc.undo.undoCount, 0);
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.pixel(1, 1), 0u) << "the next Undo goes to the step before";
}

TEST(EditCommands, TheBrushPreviewIsNeitherRecordedNorRestoredOverTheUndoneImage) {
    PaintHarness h(8, 16, 16);
    // A 3x3 brush of index 4, so each stamp, stroke or preview, adds nine pixels of 4 on an image
    // of index 0.
    h.installBrush({{4, 4, 4}, {4, 4, 4}, {4, 4, 4}});
    h.state.chooseTool(ToolId::Paint);
    h.click(5, 5);
    h.moveTo(10, 10);  // the preview stamps the brush at (10, 10)
    ASSERT_EQ(h.pixel(10, 10), 4u);
    // From the menu (the tool bar takes the preview off on its own).
    h.edit.undo();
    // The stroke covers 4..6 and the preview 9..11 on both axes, so any 4 left would be one of
    // them.
    EXPECT_EQ(h.count(4), 0) << "neither the stroke nor the preview is left";
    h.moveTo(12, 12);
    EXPECT_EQ(h.pixel(10, 10), 0u);
    EXPECT_EQ(h.count(4), 9) << "only the new preview";
    // The new preview at 12, 12 covers 11..13 and does not overlap the stroke. The count of 9 is
    // therefore the stroke alone, with the preview removed.
    h.edit.redo();
    EXPECT_EQ(h.count(4), 9) << "the stroke back, the preview gone";
    EXPECT_EQ(h.pixel(5, 5), 4u);
}

// No harness: the state is bound directly to a document, a frame and a view link that does
// nothing.
TEST(EditCommands, PainterStateRecordsIntoTheDocumentRingByDefault) {
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    ASSERT_TRUE(frame->image.Create(8, 8, 8));
    frame->depth = 8;
    frame->width = frame->height = 8;
    test::NullViewLink view;
    PainterState state;
    state.bind(&doc, frame, &view);
    state.chooseTool(ToolId::Paint);
    state.tools.down(kLeftButton, 2, 2);
    state.tools.up(0, 2, 2);
    ASSERT_EQ(frame->image.Row(2)[2], 1);
    // An undoCount of 0 with a step held, the same value the Fill test reads after one stroke. The
    // step is in the document's own ring, where an EditCommands over the same state finds it.
    EXPECT_EQ(doc.undo.undoCount, 0);
    EXPECT_TRUE(doc.isModified());
    platform::ScriptedPrompter prompter;
    EditHooks hooks;
    EditCommands edit(state, prompter, hooks);
    EXPECT_EQ(edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(frame->image.Row(2)[2], 0);
}

TEST(EditCommands, UndoWhileCurveBendsKeepsTheBandOverTheUndoneImage) {
    PaintHarness h(8, 32, 32);
    h.state.chooseTool(ToolId::Paint);
    h.click(5, 5);
    h.state.chooseTool(ToolId::Curve);
    h.stroke({{2, 20}, {20, 20}});
    h.moveTo(10, 8);
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    // The base line's click left a step of its own (without a copy); the
    // second Undo takes the paint stroke back.
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.pixel(5, 5), 1u);
    EXPECT_EQ(h.edit.undo(), UndoResult::Exchanged);
    EXPECT_EQ(h.pixel(5, 5), 0u);
    ASSERT_TRUE(h.state.engine.rubberBand.active);
    // While bending, the band keeps showing the image as it stands after the undos: pixel (5, 5)
    // reads 0, not the painted 1.
    EXPECT_EQ(h.state.engine.rubberBand.shown(h.image(), 5, 5)[0], 0) << "the band shows the image as it is now";
    h.moveTo(10, 10);
    h.click(10, 10);
    EXPECT_EQ(h.pixel(10, 10), 1u) << "the curve is still finished";
    EXPECT_EQ(h.pixel(5, 5), 0u);
}

// With one frame, Clear Image fills all 64 pixels with background index 2 and asks nothing. It
// calls the clear hook once, leaves Paint current, and records a step that Undo takes back.
TEST(ClearImageCommand, OneFrameNeedsNoDialogAndCanBeUndone) {
    PaintHarness h(8, 8, 8);
    h.fill(5);
    h.doc.background = 2;
    h.state.chooseTool(ToolId::Paint);
    h.state.chooseTool(ToolId::ClearImage);
    EXPECT_TRUE(h.prompter.records.empty());
    EXPECT_EQ(h.count(2), 64);
    EXPECT_EQ(h.editHooks.clears, 1);
    EXPECT_EQ(h.state.currentId(), ToolId::Paint);
    h.state.chooseTool(ToolId::Undo);
    EXPECT_EQ(h.count(5), 64);
}

// With three frames, the tool bar's Clear Image opens a "Frame Range" dialog, while the menu's
// kClearCommand clears the shown frame alone.
TEST(ClearImageCommand, TheToolBarAsksForTheRangeTheMenuClearsTheCurrentFrame) {
    PaintHarness h(8, 8, 8);
    h.addFrames(2);
    for (auto& f : h.doc.frames) f->image.Row(0)[0] = 7;
    h.doc.background = 3;
    h.show(1);

    // The dialog is cancelled, so no frame is touched.
    h.prompter.cancelDialog();
    h.state.chooseTool(ToolId::ClearImage);
    ASSERT_EQ(h.prompter.records.size(), 1u);
    EXPECT_EQ(h.prompter.records[0].caption, "Frame Range");
    EXPECT_EQ(h.count(3), 0) << "Cancel clears nothing";

    h.prompter.records.clear();
    EXPECT_TRUE(h.edit.runCommand(kClearCommand));
    EXPECT_TRUE(h.prompter.records.empty());
    EXPECT_EQ(h.count(3), 64);
    // Frames 0 and 2 keep their marked pixel, so the menu clear reached frame 1 alone.
    EXPECT_EQ(h.doc.FrameAt(0)->image.Row(0)[0], 7);
    EXPECT_EQ(h.doc.FrameAt(2)->image.Row(0)[0], 7);

    // All frames, confirmed: cleared without undo steps.
    h.prompter.onDialog<FrameRangeDialog>([](FrameRangeDialog& d) {
        d.mode = FrameRangeDialog::AllFrames;
        return true;
    });
    // Answers the confirmation that clearing all frames asks for after the dialog.
    h.prompter.answer(platform::Answer::Yes);
    // Kept so the test can show that clearing all frames adds no undo step.
    const int8_t steps = h.doc.undo.undoCount;
    // The tool's own id, given as a command, takes the dialog route like the tool bar, unlike
    // kClearCommand.
    EXPECT_TRUE(h.edit.runCommand(toInt(ToolId::ClearImage)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h.doc.FrameAt(i)->image.Row(0)[0], 3) << i;
    EXPECT_EQ(h.doc.undo.undoCount, steps);
}

TEST(ClearImageCommand, AnUnloadedAviFrameRefusesAndTheStencilProtects) {
    PaintHarness h(8, 8, 8);
    h.doc.background = 3;
    // Frame 0 is marked as an unloaded AVI frame, so Clear refuses with an "AVI Colour Depth"
    // message and all 64 pixels stay 0.
    h.editHooks.unloadedAviFrame = 0;
    h.edit.clearImage(ClearSource::Menu);
    ASSERT_EQ(h.prompter.messages().size(), 1u);
    EXPECT_EQ(h.prompter.messages()[0].caption, "AVI Colour Depth");
    EXPECT_EQ(h.count(0), 64);

    // The refusal is lifted. Pixel (2, 2) gets index 9, flagged as protected, and with the stencil
    // on the clear to 3 skips it, leaving 63 cleared pixels.
    h.editHooks.unloadedAviFrame = -1;
    h.setPixel(2, 2, 9);
    h.doc.colourFlags[9] = 1;
    h.state.settings.stencilOn = true;
    h.edit.clearImage(ClearSource::Menu);
    EXPECT_EQ(h.count(3), 63);
    EXPECT_EQ(h.pixel(2, 2), 9u);
}

}  // namespace
}  // namespace pixmara
