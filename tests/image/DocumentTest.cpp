/*
 * Tests for building new documents from the New dialogs, frame lookup, the choice of edited image,
 * the live-document registry and the save-before-close prompt. The fixture puts a settings store
 * in a temporary folder, a scripted prompter and the untitled counters into one
 * NewDocumentContext, and BuildNewDocument reads all of them. A handler registered with onDialog
 * runs when the code under test shows that dialog. It can read or change the dialog's fields, and
 * it returns true to accept. Values an accepted dialog writes to settings are what the next dialog
 * starts from.
 */
#include <gtest/gtest.h>

#include "settings/SettingsStore.h"
#include "image/CAnimDoc.h"
#include "image/DefaultPalette.h"
#include "image/NewDocument.h"
#include "image/NewDocumentDialogs.h"
#include "image/SaveModified.h"
#include "platform/FileIO.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;

namespace {
// Members initialise in declaration order, so dir exists before settings names a file in it, and
// context is built only after the three objects it refers to.
struct NewDocFixture : ::testing::Test {
    test::TempFolder dir;
    SettingsStore settings{dir.file("myConfig.ini")};
    ScriptedPrompter prompter;
    // The counters are shared by every build within one test, so untitled numbers keep counting
    // from one document to the next.
    UntitledCounters counters;
    NewDocumentContext context{settings, prompter, counters};
};
}  // namespace

TEST_F(NewDocFixture, NewImageFromAnEmptySettingsFileIsWhite640x400WithTheDefaultPalette) {
    // The remembered Bitmap Save As folder is where the untitled path is placed, so the expected
    // path can be built from dir.
    settings.putString("Previous Paths", "Bitmap Save As", dir.path());
    CAnimDoc doc;
    int seenChoice = -1, seenColours = -1;
    // The handler only records what the dialog was preloaded with and accepts it unchanged, so the
    // document uses the defaults that an empty settings file gives.
    prompter.onDialog<NewImageDialog>([&](NewImageDialog& d) {
        seenChoice = d.sizeChoice;
        seenColours = d.colours;
        return true;
    });
    ASSERT_TRUE(BuildNewDocument(doc, kNewImage, context));
    EXPECT_EQ(seenChoice, 3);
    EXPECT_EQ(seenColours, 0);
    ASSERT_EQ(doc.frames.size(), 1u);
    const AnimFrame& f = *doc.frames[0];
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 400);
    EXPECT_EQ(f.depth, 8);
    EXPECT_EQ(f.image.GetBitCount(), 8);
    // Reading index 0 at the last pixel, row 399 and column 639, checks that the full 640x400 area
    // exists and holds the background index.
    EXPECT_EQ(f.image.Row(399)[639], 0);
    for (int i = 0; i < 256; ++i) {
        // Each default palette word packs red in bits 16 to 23, green in bits 8 to 15 and blue in
        // bits 0 to 7. For example, 0x00AA00 splits into (0, 0xAA, 0).
        const uint32_t w = DefaultPalette()[size_t(i)];
        EXPECT_EQ(f.image.GetPaletteEntry(i), makeColour(uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w)));
    }
    EXPECT_EQ(doc.trueColourTable[2], 0x00AA00u);
    EXPECT_EQ(doc.path, dir.path() + "/untitled1.bmp");
    EXPECT_EQ(f.name, doc.path);
    // A new document starts out modified, so closing it leads to the save prompt tested below.
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(doc.createdNew);
    // The accepted size choice is written back under "New Document", and the next dialog is
    // preloaded from it.
    EXPECT_EQ(settings.getInt("New Document", "Selected", -1), 3);
    EXPECT_EQ(doc.foreground, 1);
    EXPECT_EQ(doc.background, 0);
}

// Each colour choice maps to a DIB bit count and a frame depth. Choices 1 and 2 record depths 4
// and 1 but still store 8-bit images, and only choice 3 gives a 24-bit image.
TEST_F(NewDocFixture, ColourChoicesGiveTheirDepths) {
    struct Case {
        int colours, bits, depth;
    };
    for (const Case c : {Case{0, 8, 8}, Case{1, 8, 4}, Case{2, 8, 1}, Case{3, 24, 24}}) {
        CAnimDoc doc;
        prompter.onDialog<NewImageDialog>([&](NewImageDialog& d) {
            // With the custom size, the width and height come from the text fields "33" and "7".
            d.sizeChoice = NewImageDialog::kCustomSize;
            d.width = "33";
            d.height = "7";
            d.colours = c.colours;
            return true;
        });
        ASSERT_TRUE(BuildNewDocument(doc, kNewImage, context));
        EXPECT_EQ(doc.frames[0]->image.GetBitCount(), c.bits);
        EXPECT_EQ(doc.frames[0]->depth, c.depth);
        EXPECT_EQ(doc.frames[0]->width, 33);
    }
    // The last values are remembered for the next dialog.
    EXPECT_EQ(settings.getString("New Document", "Width", ""), "33");
    EXPECT_EQ(settings.getInt("New Document", "Colours", -1), 3);
}

// Images and animations keep separate untitled counters: two images take untitled1.bmp and
// untitled2.bmp, and the first animation still gets untitled1.pmx.
TEST_F(NewDocFixture, UntitledCountersRunOnAcrossClosedDocuments) {
    for (int n = 1; n <= 2; ++n) {
        auto doc = std::make_unique<CAnimDoc>();
        prompter.acceptDialog();
        ASSERT_TRUE(BuildNewDocument(*doc, kNewImage, context));
        EXPECT_EQ(platform::fileNameOf(doc->path), "untitled" + std::to_string(n) + ".bmp");
    }
    CAnimDoc anim;
    // The comma operator stores "3" and then yields true, which accepts the dialog.
    prompter.onDialog<NewAnimationDialog>([](NewAnimationDialog& d) { return d.frames = "3", true; });
    std::string imageCaption;
    // Building an animation also shows the image dialog to get the frame size, and this handler
    // records that dialog's caption.
    prompter.onDialog<NewImageDialog>([&imageCaption](NewImageDialog& d) { return imageCaption = d.caption, true; });
    ASSERT_TRUE(BuildNewDocument(anim, kNewAnimation, context));
    EXPECT_EQ(platform::fileNameOf(anim.path), "untitled1.pmx");
    ASSERT_EQ(anim.frames.size(), 3u);
    EXPECT_EQ(anim.frameCount, 3);
    for (int i = 0; i < 3; ++i) {
        // Animation frames are numbered 0 to 2 and have no name, unlike a single image, whose
        // frame name equals the document path.
        EXPECT_EQ(anim.frames[size_t(i)]->index, i);
        EXPECT_EQ(anim.frames[size_t(i)]->width, 640);
        EXPECT_TRUE(anim.frames[size_t(i)]->name.empty());
    }
    // The animation asked with the image dialog, captioned "New Images".
    EXPECT_EQ(prompter.records.back().caption, "New Image");
    EXPECT_EQ(imageCaption, "New Images");
}

// Building fails in three ways: on cancel, on a zero width, and on a negative frame count. Each
// bad value gives one message.
TEST_F(NewDocFixture, CancelAndImpossibleValuesBuildNothing) {
    CAnimDoc a;
    prompter.cancelDialog();
    EXPECT_FALSE(BuildNewDocument(a, kNewImage, context));

    CAnimDoc b;
    prompter.onDialog<NewImageDialog>([](NewImageDialog& d) {
        d.sizeChoice = NewImageDialog::kCustomSize;
        d.width = "0";
        return true;
    });
    EXPECT_FALSE(BuildNewDocument(b, kNewImage, context));
    // The frame already exists when the width check fails, so its image is left empty.
    EXPECT_TRUE(b.frames[0]->image.IsEmpty());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "New Image");

    CAnimDoc c;
    prompter.onDialog<NewAnimationDialog>([](NewAnimationDialog& d) { return d.frames = "-2", true; });
    EXPECT_FALSE(BuildNewDocument(c, kNewAnimation, context));
    EXPECT_EQ(prompter.messages().size(), 2u);
    // For an animation, the bad frame count is rejected before any frame is added.
    EXPECT_TRUE(c.frames.empty());
}

TEST_F(NewDocFixture, DuplicateCopiesTheMainImageOnly) {
    AnimFrame source;
    // This is a 24-bit 4x3 image, which matches the depth, width and height set below.
    ASSERT_TRUE(source.image.Create(24, 4, 3));
    source.image.Row(1)[0] = 17;
    source.depth = 24, source.width = 4, source.height = 3;
    source.layers.resize(2);
    context.paintFrame = &source;
    CAnimDoc doc;
    ASSERT_TRUE(BuildNewDocument(doc, kNewDuplicate, context));
    const AnimFrame& f = *doc.frames[0];
    EXPECT_EQ(f.image.Row(1)[0], 17);
    EXPECT_EQ(f.depth, 24);
    // The duplicate takes the pixels and depth of context.paintFrame but none of its two layers.
    EXPECT_TRUE(f.layers.empty());

    context.paintFrame = nullptr;
    CAnimDoc none;
    EXPECT_FALSE(BuildNewDocument(none, kNewDuplicate, context));
}

// Looking up an index before the cursor starts again from the first frame. Indices 4 and -1 are
// out of range and give nullptr. After an erase, renumberFrames resets both the indices and
// frameCount, so index 2 names the third frame that remains.
TEST(FrameLookup, FindsByIndexFromEitherCursorAndGivesNoneWhenMissing) {
    CAnimDoc doc;
    doc.CreateFrames(4);
    EXPECT_EQ(doc.FrameAt(2)->index, 2);
    EXPECT_EQ(doc.FrameAt(1)->index, 1);   // before the cursor: restart at the first frame
    EXPECT_EQ(doc.FrameAt(3, true)->index, 3);
    EXPECT_EQ(doc.FrameAt(0, true)->index, 0);
    EXPECT_EQ(doc.FrameAt(4), nullptr);
    EXPECT_EQ(doc.FrameAt(-1), nullptr);
    doc.frames.erase(doc.frames.begin() + 1);
    doc.renumberFrames();
    EXPECT_EQ(doc.frameCount, 3);
    EXPECT_EQ(doc.FrameAt(2), doc.frames[2].get());
}

// editedImage picks the alpha channel when both hasAlpha and editingAlpha are set. Otherwise it
// picks the current layer, clamped into range, so 5 with two layers gives layer 1. With no layers
// it falls back to the main image.
TEST(EditedImage, AlphaThenCurrentLayerClampedThenMainImage) {
    AnimFrame f;
    EXPECT_EQ(&f.editedImage(), &f.image);
    f.layers.resize(2);
    f.currentLayer = 5;
    EXPECT_EQ(&f.editedImage(), &f.layers[1].image);
    f.currentLayer = 0;
    EXPECT_EQ(&f.editedImage(), &f.layers[0].image);
    f.alpha = std::make_unique<COXDIB>();
    f.hasAlpha = f.editingAlpha = true;
    EXPECT_EQ(&f.editedImage(), f.alpha.get());
}

TEST(OpenDocuments, DocumentsRegisterThemselvesWhileAlive) {
    // Sizes are compared with the count taken at the start, so documents that are still alive
    // elsewhere do not affect the result.
    const size_t before = CAnimDoc::openDocuments().size();
    {
        CAnimDoc doc;
        EXPECT_EQ(CAnimDoc::openDocuments().size(), before + 1);
        EXPECT_EQ(CAnimDoc::openDocuments().back(), &doc);
    }
    EXPECT_EQ(CAnimDoc::openDocuments().size(), before);
}

// The cases cover each path. An unmodified document closes without asking. Cancel keeps it open.
// No closes it and clears the modified flag. Yes runs save for a named path and saveAs for an
// untitled one. A failed save keeps the document open and modified. An .avi path closes without
// running either flow.
TEST(SaveModified, AnswersAndFlows) {
    struct Case {
        bool modified;
        const char* path;
        Answer answer;
        bool flowResult;
        bool expectClose;
        const char* expectFlow;  // "save", "saveAs" or ""
        bool expectModified;
    };
    const Case cases[] = {
        {false, "/p/a.bmp", Answer::Cancel, true, true, "", false},
        {true, "/p/a.bmp", Answer::Cancel, true, false, "", true},
        {true, "/p/a.bmp", Answer::No, true, true, "", false},
        {true, "/p/a.bmp", Answer::Yes, true, true, "save", false},
        {true, "/p/untitled3.bmp", Answer::Yes, true, true, "saveAs", false},
        {true, "/p/a.bmp", Answer::Yes, false, false, "save", true},
        {true, "/p/movie.avi", Answer::Yes, true, true, "", false},
    };
    for (const auto& c : cases) {
        CAnimDoc doc;
        doc.path = c.path;
        doc.setModified(c.modified);
        ScriptedPrompter prompter;
        prompter.answer(c.answer);
        std::string ran;
        // Both flows record their own name in ran and return the case's flowResult, which decides
        // whether the close goes ahead.
        SaveFlows flows{[&] { return ran = "save", c.flowResult; }, [&] { return ran = "saveAs", c.flowResult; }};
        EXPECT_EQ(SaveModified(doc, prompter, flows), c.expectClose) << c.path;
        EXPECT_EQ(ran, c.expectFlow) << c.path;
        EXPECT_EQ(doc.isModified(), c.expectModified) << c.path;
        if (c.modified) {
            ASSERT_EQ(prompter.records.size(), 1u);
            EXPECT_EQ(prompter.records[0].caption, "Unsaved Changes");
            // The prompt text carries the document's full path.
            EXPECT_EQ(prompter.records[0].text, std::string("Save changes to ") + c.path + "?");
        } else {
            EXPECT_TRUE(prompter.records.empty());
        }
    }
}
