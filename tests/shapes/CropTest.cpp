/*
 * Tests for cropping and the crop tool. cropImage builds a new image from a window over a source,
 * and the tests expect the parts outside the source to be filled with a background colour.
 * cropFrame is expected to apply one crop to a frame's image, its layers and its alpha channel.
 * applyCropTool takes a ShapeRect from a drag and crops a document frame. The undo tests check how
 * that crop interacts with recorded undo steps. addFrames and numberPixels build frames whose
 * pixels can be identified after they move.
 */
#include <gtest/gtest.h>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "view/shapes/Crop.h"
#include "image/Undo.h"

using namespace pixmara;

namespace {

// Creates the frames first, then gives each frame an image of the requested depth and size and
// copies depth, width and height into the frame fields. ASSERT_TRUE in a void helper returns only
// from this helper on failure, not from the calling test.
void addFrames(CAnimDoc& doc, int frames, int bits, int w, int h) {
    doc.CreateFrames(frames);
    for (auto& f : doc.frames) {
        ASSERT_TRUE(f->image.Create(bits, w, h));
        f->depth = uint8_t(bits);
        f->width = w;
        f->height = h;
    }
}

// Palette image whose pixel (x, y) holds 1 + x + 10 y, so moved pixels are recognisable.
void numberPixels(COXDIB& image) {
    // Values are cast to uint8_t, so each pixel is distinct only while 1 + x + 10 y stays at or
    // below 255. For a 20 by 6 frame the largest is 1 + 19 + 50 = 70.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = uint8_t(1 + x + 10 * y);
}

}  // namespace

TEST(CropImage, ARectangleTenPixelsPastTheRightEdgeWidensByTen) {
    CAnimDoc doc;
    addFrames(doc, 1, 8, 20, 6);
    AnimFrame& f = *doc.frames[0];
    numberPixels(f.image);
    // Sets a palette entry the drag never touches, so the test can check that the palette survives
    // the crop.
    f.image.SetPaletteEntry(200, 0x010203);
    // Index 3 is the value the test expects in the ten added columns.
    doc.background = 3;
    // Dragged from (0, 0) to (29, 5): right edge 30 = 20 + 10.
    const ShapeRect rect = rectangleDrag({0, 0}, {29, 5}, false);
    // Right edge 30 against a width of 20, so the crop adds ten columns on the right.
    ASSERT_EQ(applyCropTool(doc, f, rect), CropToolResult::Cropped);
    EXPECT_EQ(f.width, 30);
    EXPECT_EQ(f.height, 6);
    EXPECT_EQ(f.image.Width(), 30);
    EXPECT_EQ(f.image.GetBitCount(), 8);
    EXPECT_EQ(f.image.GetPaletteEntry(200), 0x010203u);
    // Columns below 20 must keep their numbered pixels. Columns 20 to 29 must hold the background
    // index 3.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(f.image.Row(y)[x], x < 20 ? 1 + x + 10 * y : 3) << x << "," << y;
    EXPECT_TRUE(doc.isModified());
}

TEST(CropImage, NegativeOffsetsPadAllRoundWithTheBackgroundColour) {
    COXDIB source;
    // Each 24-bit row is 2 pixels times 3 bytes, so the loop below writes 6 raw bytes per row.
    ASSERT_TRUE(source.Create(24, 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) source.Row(y)[x] = uint8_t(50 + x + 6 * y);
    COXDIB out;
    const uint32_t bg = makeColour(1, 2, 3);
    // Offsets -1 and -2 put the source one column right and two rows down in a 4 by 5 output. The
    // 2 by 2 source then covers x 1..2 and y 2..3.
    ASSERT_TRUE(cropImage(source, -1, -2, 4, 5, 0, bg, out));
    ASSERT_EQ(out.Width(), 4);
    ASSERT_EQ(out.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = out.Row(y) + x * 3;
            const bool inside = x >= 1 && x <= 2 && y >= 2 && y <= 3;
            if (inside) {
                // Output pixel (x, y) shows source pixel (x - 1, y - 2). For example, output (2,
                // 3) reads source (1, 1), whose first byte is 50 + 3 + 6 = 59.
                EXPECT_EQ(p[0], 50 + (x - 1) * 3 + 6 * (y - 2));
            } else {
                // makeColour(1, 2, 3) is stored as blue, green, red, so the bytes are 3, 2, 1.
                EXPECT_EQ(p[0], 3);  // blue
                EXPECT_EQ(p[1], 2);
                EXPECT_EQ(p[2], 1);
            }
        }
    // A crop that misses the image entirely is all background.
    ASSERT_TRUE(cropImage(source, 10, 10, 3, 1, 0, bg, out));
    // Three pixels take 9 bytes, so byte 8 is the red byte of the third pixel, which is 1.
    EXPECT_EQ(out.Row(0)[8], 1);
    // Sizes beyond the limits fail.
    EXPECT_FALSE(cropImage(source, 0, 0, 70000, 1, 0, bg, out));
}

TEST(CropFrame, CropsLayersAndAlphaAlikeAndKeepsTheAlphaMarker) {
    AnimFrame f;
    ASSERT_TRUE(f.image.Create(24, 8, 8));
    f.width = f.height = 8;
    f.depth = 24;
    f.layers.resize(2);
    for (auto& l : f.layers) ASSERT_TRUE(l.image.Create(24, 8, 8));
    // Byte 12 is the blue byte of pixel (4, 3). After a crop from (2, 1) that pixel should sit at
    // (2, 2), which is byte 6 of row 2.
    f.layers[1].image.Row(3)[3 * 4] = 77;
    f.alpha = std::make_unique<COXDIB>();
    ASSERT_TRUE(f.alpha->Create(8, 8, 8));
    // A flags value set here so the test can confirm the crop keeps it.
    f.alpha->flags = 1;
    // Alpha pixel (4, 3) should move to (2, 2) after the crop.
    f.alpha->Row(3)[4] = 200;
    f.hasAlpha = true;
    // Remembers the layer image's address, to show the crop rewrites pixels in place instead of
    // replacing the object.
    const COXDIB* layerImage = &f.layers[1].image;

    ASSERT_TRUE(cropFrame(f, 2, 1, 4, 4, 9, makeColour(0, 0, 0)));
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.image.Width(), 4);
    EXPECT_EQ(f.layers[0].image.Height(), 4);
    EXPECT_EQ(&f.layers[1].image, layerImage);  // same object, new pixels
    EXPECT_EQ(f.layers[1].image.Row(2)[3 * 2], 77);
    EXPECT_EQ(f.alpha->Row(2)[2], 200);
    EXPECT_EQ(f.alpha->flags, 1u);

    // An alpha channel without pixels is dropped.
    f.alpha->Empty();
    // After Empty the alpha image has no pixels. The test expects cropFrame to drop it and clear
    // hasAlpha.
    ASSERT_TRUE(cropFrame(f, 0, 0, 2, 2, 9, 0));
    EXPECT_FALSE(f.alpha);
    EXPECT_FALSE(f.hasAlpha);
}

TEST(CropTool, AnEmptyOrUnsetRectangleDoesNothing) {
    CAnimDoc doc;
    addFrames(doc, 1, 8, 4, 4);
    // A default ShapeRect, and {2, 2, 2, 3} whose right equals its left (zero width), must both
    // return Nothing and leave the frame and the modified flag alone.
    EXPECT_EQ(applyCropTool(doc, *doc.frames[0], ShapeRect{}), CropToolResult::Nothing);
    EXPECT_EQ(applyCropTool(doc, *doc.frames[0], ShapeRect{2, 2, 2, 3}), CropToolResult::Nothing);
    EXPECT_EQ(doc.frames[0]->width, 4);
    EXPECT_FALSE(doc.isModified());
}

TEST(CropTool, AMultiFrameDocumentLeavesNothingToUndo) {
    CAnimDoc doc;
    addFrames(doc, 2, 8, 6, 6);
    // Both frames get undo steps before the crop. The test expects that after cropping a two-frame
    // document there is nothing left to undo and no bytes held.
    ASSERT_TRUE(recordUndoStep(doc, doc.frames[0].get()));
    ASSERT_TRUE(recordUndoStep(doc, doc.frames[1].get()));
    // Rectangle {1, 1, 4, 4} has a right edge exclusive, so the width is 4 - 1 = 3.
    ASSERT_EQ(applyCropTool(doc, *doc.frames[0], ShapeRect{1, 1, 4, 4}), CropToolResult::Cropped);
    EXPECT_EQ(doc.frames[0]->width, 3);
    platform::ScriptedPrompter prompter;
    UndoHooks hooks;
    EXPECT_EQ(undoStep(doc, prompter, hooks), UndoResult::Nothing);
    EXPECT_EQ(doc.undo.bytesHeld(), 0u);
}

TEST(CropTool, AOneFrameCropCanBeUndone) {
    CAnimDoc doc;
    addFrames(doc, 1, 8, 6, 5);
    numberPixels(doc.frames[0]->image);
    ASSERT_EQ(applyCropTool(doc, *doc.frames[0], ShapeRect{1, 1, 4, 4}), CropToolResult::Cropped);
    // The new (0, 0) was old pixel (1, 1), which is 1 + 1 + 10 = 12.
    EXPECT_EQ(doc.frames[0]->image.Row(0)[0], 1 + 1 + 10);
    platform::ScriptedPrompter prompter;
    UndoHooks hooks;
    // Exchanged must restore the 6 by 5 frame. Its corner (5, 4) should hold 1 + 5 + 40 = 46
    // again.
    EXPECT_EQ(undoStep(doc, prompter, hooks), UndoResult::Exchanged);
    EXPECT_EQ(doc.frames[0]->width, 6);
    EXPECT_EQ(doc.frames[0]->height, 5);
    EXPECT_EQ(doc.frames[0]->image.Row(4)[5], 1 + 5 + 40);
}
