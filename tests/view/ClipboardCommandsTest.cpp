// Copy and the two pastes through an in-memory clipboard: what is copied,
// where a paste lands, the refusals and their messages.

#include <gtest/gtest.h>

#include "image/Palette.h"
#include "image/Undo.h"
#include "layers/AlphaChannel.h"
#include "platform/ScriptedPrompter.h"
#include "support/FakeClipboard.h"
#include "view/ClipboardCommands.h"

namespace pixmara {
namespace {

using platform::ClipboardPicture;
using platform::ClipboardRead;
using test::FakeClipboard;

// Stands in for the clipboard commands' hooks and only counts calls, so a test can check that a
// paste which succeeds ends one tool action and reports one change, and that a paste which fails
// reports none.
struct CountingHooks : ClipboardHooks {
    void endToolAction() override { ++toolActionsEnded; }
    void imageChanged(CAnimDoc&) override { ++changes; }
    int toolActionsEnded = 0, changes = 0;
};

// A picture whose every pixel tells its position.
ClipboardPicture patternPicture(int width, int height) {
    // Bytes go in row-major order, three per pixel, read back as red, green, blue by
    // pictureColour. For example, pixel (3, 2) gets 3, 2 and 197, so pixels differ from each other
    // at every size these tests use.
    ClipboardPicture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.rgb.insert(p.rgb.end(), {uint8_t(x), uint8_t(y), uint8_t(200 - x)});
    return p;
}

uint32_t pictureColour(const ClipboardPicture& p, int x, int y) {
    // The offset is computed in size_t so the row product cannot overflow an int. For example, (3,
    // 2) in a 30-wide picture starts at byte (2 * 30 + 3) * 3 = 189.
    const uint8_t* c = p.rgb.data() + (size_t(y) * size_t(p.width) + size_t(x)) * 3;
    return makeColour(c[0], c[1], c[2]);
}

uint32_t imageColour(const COXDIB& image, int x, int y) {
    // Only meaningful for 24-bit images. A row holds blue, green, red per pixel, as the copy test
    // marks, so the bytes are reversed into makeColour's red, green, blue order.
    const uint8_t* c = image.Row(y) + 3 * x;
    return makeColour(c[2], c[1], c[0]);
}

// A one-frame document of the given depth, every pixel the same.
struct OneFrameDoc {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;

    OneFrameDoc(int depth, int width, int height, uint8_t fill) {
        frame = doc.CreateFrames(1);
        // Any depth other than 24 gets an 8-bit image, so the 8 used by the palette tests gives a
        // palette image.
        frame->image.Create(depth == 24 ? 24 : 8, width, height);
        // Every byte of the pixel block takes the fill value. A 24-bit image is then the grey
        // (fill, fill, fill), and an 8-bit image holds palette index fill everywhere.
        std::fill(frame->image.GetBits(), frame->image.GetBits() + frame->image.ImageSize(), fill);
        frame->depth = uint8_t(depth);
        frame->width = width;
        frame->height = height;
        // Cleared last so a test can tell whether the command under test marked the document
        // modified.
        doc.setModified(false);
    }
};

// Four picture sizes go onto a 40x40 grey target: wider and shorter, smaller, narrower and taller,
// and equal. Picture pixel (x, y) lands at (x, y), the part past the target's edge is dropped, and
// the target keeps its size.
TEST(PasteIntoCurrentImage, CoversTheTopLeftAndLeavesTheRest) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{100, 50}, Case{20, 10}, Case{40, 60}, Case{40, 40}}) {
        // The size is packed into one traced number; for example, 100x50 shows as 100050.
        SCOPED_TRACE(c.width * 1000 + c.height);
        OneFrameDoc target(24, 40, 40, 7);
        FakeClipboard clipboard;
        clipboard.putPicture(patternPicture(c.width, c.height));
        platform::ScriptedPrompter prompter;
        CountingHooks hooks;
        ASSERT_TRUE(pasteIntoCurrentImage(target.doc, *target.frame, clipboard, prompter, hooks));
        EXPECT_TRUE(prompter.messages().empty()) << "no note about changed colours";
        const COXDIB& image = target.frame->image;
        ASSERT_EQ(image.Width(), 40);
        ASSERT_EQ(image.Height(), 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // For the 20x10 picture, (19, 9) is covered and (20, 9) keeps the grey 7.
                const bool covered = x < c.width && y < c.height;
                const uint32_t expected = covered ? pictureColour(clipboard.picture, x, y) : makeColour(7, 7, 7);
                ASSERT_EQ(imageColour(image, x, y), expected) << x << "," << y;
            }
        EXPECT_TRUE(target.doc.isModified());
        EXPECT_EQ(hooks.toolActionsEnded, 1);
        EXPECT_EQ(hooks.changes, 1);

        // One undo step takes the whole paste back.
        UndoHooks undoHooks;
        platform::ScriptedPrompter undoPrompter;
        // Undo brings back the pre-paste image. Since nothing is left to undo afterwards, the
        // paste recorded exactly one step.
        EXPECT_EQ(undoStep(target.doc, undoPrompter, undoHooks), UndoResult::Exchanged);
        EXPECT_EQ(imageColour(target.frame->image, 0, 0), makeColour(7, 7, 7));
        EXPECT_FALSE(target.doc.undo.canUndo());
    }
}

// A palette frame and a 24-bit frame whose alpha channel is being edited both get the same
// refusal. Zero takes shows that the check comes before the clipboard is read.
TEST(PasteIntoCurrentImage, PaletteImagesAndTheAlphaChannelAreRefusedBeforeTheClipboardIsRead) {
    OneFrameDoc palette(8, 16, 16, 3);
    OneFrameDoc alpha(24, 16, 16, 9);
    alpha.frame->alpha = makeAlphaPlane(16, 16);
    alpha.frame->hasAlpha = alpha.frame->editingAlpha = true;
    for (OneFrameDoc* target : {&palette, &alpha}) {
        FakeClipboard clipboard;
        clipboard.putPicture(patternPicture(4, 4));
        platform::ScriptedPrompter prompter;
        CountingHooks hooks;
        // Kept as its own object so the whole packed block can be compared byte for byte after the
        // refusal.
        const COXDIB before = target->frame->editedImage();
        EXPECT_FALSE(pasteIntoCurrentImage(target->doc, *target->frame, clipboard, prompter, hooks));
        EXPECT_EQ(clipboard.takes, 0);
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_EQ(prompter.messages()[0].caption, "Cannot Paste Into Image");
        EXPECT_EQ(prompter.messages()[0].text,
                  "Cannot paste into non True Colour image. Please convert to True Colour first.");
        // Sizes are compared first so std::equal below cannot read past the end of the current
        // block.
        EXPECT_EQ(target->frame->editedImage().PackedDib().size(), before.PackedDib().size());
        EXPECT_TRUE(std::equal(before.PackedDib().begin(), before.PackedDib().end(),
                               target->frame->editedImage().PackedDib().begin()));
        EXPECT_FALSE(target->doc.undo.canUndo());
        EXPECT_FALSE(target->doc.isModified());
    }
}

// Every clipboard state is tried with both pastes. The message text depends only on the clipboard,
// and the caption only on which paste ran.
TEST(Paste, AnEmptyOrUnreadableClipboardIsReportedAndChangesNothing) {
    struct Case {
        ClipboardRead state;
        ClipboardPicture picture;
        const char* text;
    };
    // In the third case a 4x4 picture would need 48 bytes but has 10. The fourth case has a width
    // of 70000 and no bytes at all. Both get the same text as an unsupported type.
    const std::vector<Case> cases = {
        {ClipboardRead::NoPicture, {}, "There is no image to paste from the clipboard."},
        {ClipboardRead::Unsupported, {}, "Pixmara does not support the image type stored in the clipboard."},
        // A picture whose bytes do not cover its size is not trusted.
        {ClipboardRead::Picture, {4, 4, std::vector<uint8_t>(10)},
         "Pixmara does not support the image type stored in the clipboard."},
        {ClipboardRead::Picture, {70000, 1, {}}, "Pixmara does not support the image type stored in the clipboard."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool asNew : {false, true}) {
            SCOPED_TRACE(asNew);
            FakeClipboard clipboard;
            clipboard.state = c.state;
            clipboard.picture = c.picture;
            platform::ScriptedPrompter prompter;
            CountingHooks hooks;
            // An 8x8 grey-5 target, so the checks below can show that the pixels, the width, the
            // undo ring, the modified flag and the hooks are all untouched.
            OneFrameDoc target(24, 8, 8, 5);
            const bool done = asNew ? pasteAsNewImage(target.doc, *target.frame, clipboard, prompter, hooks)
                                    : pasteIntoCurrentImage(target.doc, *target.frame, clipboard, prompter, hooks);
            EXPECT_FALSE(done);
            ASSERT_EQ(prompter.messages().size(), 1u);
            EXPECT_EQ(prompter.messages()[0].caption, asNew ? "Cannot Make Image" : "Cannot Paste Into Image");
            EXPECT_EQ(prompter.messages()[0].text, c.text);
            EXPECT_EQ(imageColour(target.frame->image, 3, 3), makeColour(5, 5, 5));
            EXPECT_EQ(target.frame->image.Width(), 8);
            EXPECT_FALSE(target.doc.undo.canUndo());
            EXPECT_FALSE(target.doc.isModified());
            EXPECT_EQ(hooks.changes, 0);
        }
    }
}

// The frame from CreateFrames has no image created. The paste alone sets its depth, width and
// height fields and builds a 24-bit image the size of the picture.
TEST(PasteAsNewImage, TheFrameBecomesATrueColourImageOfThePicture) {
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    FakeClipboard clipboard;
    clipboard.putPicture(patternPicture(30, 12));
    platform::ScriptedPrompter prompter;
    CountingHooks hooks;
    ASSERT_TRUE(pasteAsNewImage(doc, *frame, clipboard, prompter, hooks));
    EXPECT_EQ(frame->depth, 24);
    EXPECT_EQ(frame->width, 30);
    EXPECT_EQ(frame->height, 12);
    ASSERT_EQ(frame->image.GetBitCount(), 24);
    ASSERT_EQ(frame->image.Width(), 30);
    ASSERT_EQ(frame->image.Height(), 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(imageColour(frame->image, x, y), pictureColour(clipboard.picture, x, y));
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(hooks.changes, 1);
}

// The same frame is copied three times: first its main image, then, with a layer current, that
// layer, then, with the alpha channel edited, the alpha plane.
TEST(CopyImageToClipboard, CopiesTheEditedImage) {
    // The main image: a horizontal ramp of reds.
    OneFrameDoc doc(24, 6, 4, 0);
    COXDIB& main = doc.frame->image;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t* p = main.Row(y) + 3 * x;
            // The picture should carry red 200 + x + y, green 50 + x and blue y. For example, (5,
            // 3) gives red 208, green 55 and blue 3.
            p[0] = uint8_t(y), p[1] = uint8_t(50 + x), p[2] = uint8_t(200 + x + y);  // blue, green, red
        }
    FakeClipboard clipboard;
    ASSERT_TRUE(copyImageToClipboard(*doc.frame, clipboard));
    ASSERT_EQ(clipboard.picture.width, 6);
    ASSERT_EQ(clipboard.picture.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pictureColour(clipboard.picture, x, y), makeColour(uint8_t(200 + x + y), uint8_t(50 + x), uint8_t(y)));

    // The current layer.
    Layer layer;
    layer.image.Create(24, 6, 4);
    std::fill(layer.image.GetBits(), layer.image.GetBits() + layer.image.ImageSize(), uint8_t(77));
    // With layer 0 current, the copy takes the layer's pixels, all 77, instead of the main image.
    doc.frame->layers.push_back(std::move(layer));
    doc.frame->currentLayer = 0;
    ASSERT_TRUE(copyImageToClipboard(*doc.frame, clipboard));
    EXPECT_EQ(pictureColour(clipboard.picture, 5, 3), makeColour(77, 77, 77));

    // The alpha channel while it is edited: its levels as grey.
    doc.frame->alpha = makeAlphaPlane(6, 4);
    doc.frame->hasAlpha = doc.frame->editingAlpha = true;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) doc.frame->alpha->Row(y)[x] = uint8_t(40 * x + y);
    ASSERT_TRUE(copyImageToClipboard(*doc.frame, clipboard));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint8_t level = uint8_t(40 * x + y);
            EXPECT_EQ(pictureColour(clipboard.picture, x, y), makeColour(level, level, level));
        }
    // One put for each successful copy above.
    EXPECT_EQ(clipboard.puts, 3);
}

TEST(CopyImageToClipboard, PaletteImagesGiveTheirColoursAndAPasteGivesTheSamePixelsBack) {
    OneFrameDoc source(8, 5, 3, 0);
    // Every pixel is index 0 from the fill, so the copy shows (10, 20, 30) everywhere except (4,
    // 2), which is set to index 4 below.
    source.frame->image.SetPaletteEntry(0, makeColour(10, 20, 30));
    source.frame->image.SetPaletteEntry(4, makeColour(250, 1, 99));
    source.frame->image.Row(2)[4] = 4;
    FakeClipboard clipboard;
    ASSERT_TRUE(copyImageToClipboard(*source.frame, clipboard));
    EXPECT_EQ(pictureColour(clipboard.picture, 0, 0), makeColour(10, 20, 30));
    EXPECT_EQ(pictureColour(clipboard.picture, 4, 2), makeColour(250, 1, 99));

    CAnimDoc pasted;
    AnimFrame* frame = pasted.CreateFrames(1);
    platform::ScriptedPrompter prompter;
    CountingHooks hooks;
    // Pasting as a new image spells the palette colours out as a true-colour frame. Copy and paste
    // therefore return the same colours, (3, 2) included.
    ASSERT_TRUE(pasteAsNewImage(pasted, *frame, clipboard, prompter, hooks));
    EXPECT_EQ(imageColour(frame->image, 4, 2), makeColour(250, 1, 99));
    EXPECT_EQ(imageColour(frame->image, 3, 2), makeColour(10, 20, 30));

    FakeClipboard refusing;
    // A clipboard that fails the put makes the copy return false. The prompter argument is
    // optional: given, the failure becomes one "Copy Failed" message.
    refusing.refusePut = true;
    EXPECT_FALSE(copyImageToClipboard(*source.frame, refusing));
    // A copy that did not happen is said.
    platform::ScriptedPrompter told;
    EXPECT_FALSE(copyImageToClipboard(*source.frame, refusing, &told));
    ASSERT_EQ(told.messages().size(), 1u);
    EXPECT_EQ(told.messages()[0].caption, "Copy Failed");
    CAnimDoc empty;
    // A frame whose image was never created gives nothing to copy, and the copy fails.
    EXPECT_FALSE(copyImageToClipboard(*empty.CreateFrames(1), clipboard));
}

}  // namespace
}  // namespace pixmara
