// The command flows of Resize/Crop, Rotate 90 Degrees Clockwise and the
// flips: which frames they touch, the questions, refusals and undo steps.

#include <gtest/gtest.h>

#include <cstring>

#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "platform/ScriptedPrompter.h"
#include "process/GeometryCommands.h"
#include "process/ResizeCropDialog.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

using namespace pixmara;
using platform::Answer;

namespace {

// These tests drive resizeCropCommand, rotateClockwiseCommand and flipCommand on small CAnimDoc
// documents built by addFrames and addLayers. Harness supplies the GeometryServices they use: a
// ScriptedPrompter for questions and dialogs, a SettingsStore file in a temporary folder, a
// chooseFrames callback that records each title and returns the scripted range, and a changed
// callback that counts calls and keeps the last fit flag. Each test builds a fresh Harness and
// document, scripts the answers before running a command, then checks frame sizes, prompter
// records, stored settings and undo. The GeometryDialog tests exercise ResizeCropDialog on its
// own, without any command.
struct Harness {
    test::TempFolder dir;
    // The store is a real file inside the temporary folder, so values the command writes can be
    // read back with getInt in the same test.
    SettingsStore settings{dir.file("myConfig.ini")};
    platform::ScriptedPrompter prompter;
    std::vector<std::string> rangeTitles;
    // Left empty, this is the range dialog's empty answer, which the Range step of
    // CancelAnywhereLeavesEverythingAlone expects to end in Cancelled; single-frame and batch runs
    // are expected never to call chooseFrames.
    std::optional<GeometryFrames> range;  // what the frame range dialog answers
    int changedCalls = 0;
    bool lastFit = false;
    GeometryServices services() {
        GeometryServices s;
        s.prompter = &prompter;
        s.settings = &settings;
        // Each call appends its title, so a test can check both whether the range dialog was asked
        // and which command asked it.
        s.chooseFrames = [this](const std::string& title) {
            rangeTitles.push_back(title);
            return range;
        };
        // The fit flag is expected to be true after a resize and false after a flip, so the last
        // value tells which kind of refresh was requested.
        s.changed = [this](CAnimDoc&, bool fit) {
            ++changedCalls;
            lastFit = fit;
        };
        return s;
    }
    // The next Resize/Crop dialog answers OK with a percentage.
    void acceptPercentage(int percentage) {
        // Returning true from the handler stands for OK; the fields set here are what the command
        // reads back from the dialog.
        prompter.onDialog<ResizeCropDialog>([percentage](ResizeCropDialog& d) {
            d.type = ResizeSettings::Percentage;
            d.percentage = std::to_string(percentage);
            d.resizeImage = true;
            return true;
        });
    }
};

// All frames get the same depth and size; the width and height fields are set to match the image
// because the tests read them back. A failed ASSERT_TRUE here leaves only this helper.
void addFrames(CAnimDoc& doc, int count, int bits, int w, int h) {
    doc.CreateFrames(count);
    for (auto& f : doc.frames) {
        ASSERT_TRUE(f->image.Create(bits, w, h));
        f->depth = uint8_t(bits);
        f->width = w;
        f->height = h;
    }
    // Set after the loop so frameCount matches the number of frames just given images.
    doc.frameCount = count;
}

// Layers are always 24-bit at the frame's size, whatever the frame's own depth, and the first
// layer becomes current.
void addLayers(AnimFrame& f, int count) {
    f.layers.resize(size_t(count));
    for (auto& layer : f.layers) layer.image.Create(24, f.width, f.height);
    f.currentLayer = 0;
}

std::vector<int> widths(CAnimDoc& doc) {
    std::vector<int> out;
    for (auto& f : doc.frames) out.push_back(f->width);
    return out;
}

}  // namespace

// 101 at 50% truncates to 50, not 51. One frame means no range dialog, and the new size asks the
// changed callback to fit the view.
TEST(GeometryCommands, SingleFrameResizeAsksNothingAndCanBeUndone) {
    Harness h;
    CAnimDoc doc;
    addFrames(doc, 1, 24, 101, 101);
    h.acceptPercentage(50);
    ASSERT_EQ(resizeCropCommand(doc, false, h.services()), GeometryResult::Done);
    EXPECT_EQ(doc.frames[0]->width, 50);
    EXPECT_EQ(doc.frames[0]->image.Height(), 50);
    EXPECT_TRUE(h.rangeTitles.empty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(h.changedCalls, 1);
    EXPECT_TRUE(h.lastFit);
    EXPECT_EQ(h.settings.getInt("Resize", "Percentage", 0), 50);
    // A stored Resize Type of 1 is what follows a dialog answered with ResizeSettings::Percentage.
    EXPECT_EQ(h.settings.getInt("Resize", "Resize Type", 0), 1);

    UndoHooks hooks;
    // Undo exchanges the stored frame back in, so both the width field and the image return to
    // 101.
    ASSERT_EQ(undoStep(doc, h.prompter, hooks), UndoResult::Exchanged);
    EXPECT_EQ(doc.frames[0]->width, 101);
    EXPECT_EQ(doc.frames[0]->image.Width(), 101);
}

// The three cases are layers answered No (nothing changes), an alpha channel answered Yes, and
// layers answered Yes; the same warning is shown for layers and for alpha, before the size dialog.
TEST(GeometryCommands, LayersOrAlphaOfASingleFrameAskFirst) {
    struct Case {
        bool alpha;
        int layers;
        Answer answer;
        bool resized;
    } cases[] = {{false, 2, Answer::No, false}, {true, 0, Answer::Yes, true}, {false, 2, Answer::Yes, true}};
    for (const auto& c : cases) {
        Harness h;
        CAnimDoc doc;
        addFrames(doc, 1, 24, 40, 40);
        addLayers(*doc.frames[0], c.layers);
        if (c.alpha) {
            doc.frames[0]->alpha = std::make_unique<COXDIB>();
            doc.frames[0]->alpha->Create(8, 40, 40);
            doc.frames[0]->hasAlpha = true;
        }
        // The answer is queued before the dialog handler because the confirmation comes first, as
        // records[0] shows.
        h.prompter.answer(c.answer);
        h.acceptPercentage(50);
        resizeCropCommand(doc, false, h.services());
        ASSERT_FALSE(h.prompter.records.empty());
        EXPECT_EQ(h.prompter.records[0].caption, "Confirmation Required");
        EXPECT_EQ(h.prompter.records[0].text,
                  "Are you sure? Layers/Alpha channel must also be resized.\n(No UNDO available for this many "
                  "layers/alpha!)");
        // 50% of 40 gives 20; after a No the frame keeps 40.
        EXPECT_EQ(doc.frames[0]->width, c.resized ? 20 : 40);
        if (c.resized) {
            for (auto& layer : doc.frames[0]->layers) EXPECT_EQ(layer.image.Width(), 20);
            EXPECT_FALSE(doc.undo.canUndo()) << "no undo step with layers or alpha";
        }
    }
}

// The range comes back with its start above its end; frames 1 to 4 (zero-based) are still each
// resized once and frames 0 and 5 are left alone.
TEST(GeometryCommands, AReversedRangeProcessesItsFramesInOrder) {
    Harness h;
    CAnimDoc doc;
    addFrames(doc, 6, 24, 40, 40);
    h.range = GeometryFrames{false, 4, 1};  // typed as 5 to 2
    h.acceptPercentage(50);
    ASSERT_EQ(resizeCropCommand(doc, false, h.services()), GeometryResult::Done);
    EXPECT_EQ(h.rangeTitles, std::vector<std::string>{"Resize"});
    EXPECT_EQ(widths(doc), (std::vector<int>{40, 20, 20, 20, 20, 40}));
}

// In a batch each image is halved from its own size, 40 to 20 and 10 to 5, and resizeCropCommand
// is passed true, so no range is asked for.
TEST(GeometryCommands, BatchVariantResizesEveryImageWithoutTheRangeDialog) {
    Harness h;
    CAnimDoc doc;
    doc.isBatch = true;
    addFrames(doc, 3, 24, 40, 40);
    doc.frames[1]->width = doc.frames[1]->height = 10;  // images of a batch differ in size
    // The odd image is also 8-bit, which must not stop the batch from resizing it.
    doc.frames[1]->image.Create(8, 10, 10);
    h.acceptPercentage(50);
    ASSERT_EQ(resizeCropCommand(doc, true, h.services()), GeometryResult::Done);
    EXPECT_TRUE(h.rangeTitles.empty());
    EXPECT_EQ(widths(doc), (std::vector<int>{20, 5, 20}));
}

// Range leaves chooseFrames with no answer; Dialog gives frames 0 to 1 and then cancels the
// Resize/Crop dialog. Both must end in Cancelled with no change, no modified flag and no changed
// call.
TEST(GeometryCommands, CancelAnywhereLeavesEverythingAlone) {
    enum Step { Range, Dialog };
    for (Step step : {Range, Dialog}) {
        Harness h;
        CAnimDoc doc;
        addFrames(doc, 2, 24, 40, 40);
        if (step == Dialog) h.range = GeometryFrames{false, 0, 1};
        h.prompter.cancelDialog();
        EXPECT_EQ(resizeCropCommand(doc, false, h.services()), GeometryResult::Cancelled);
        EXPECT_EQ(widths(doc), (std::vector<int>{40, 40}));
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(h.changedCalls, 0);
    }
}

// Each command is run once with an unloaded AVI frame in its range and once while playback runs.
// The refusal message differs between the commands only by the inserted verb.
TEST(GeometryCommands, AviFramesAndPlaybackRefuse) {
    struct Case {
        const char* verb;
        std::function<GeometryResult(CAnimDoc&, const GeometryServices&)> run;
    } cases[] = {
        {"resize", [](CAnimDoc& d, const GeometryServices& s) { return resizeCropCommand(d, false, s); }},
        {"rotate", [](CAnimDoc& d, const GeometryServices& s) { return rotateClockwiseCommand(d, s); }},
        {"flip", [](CAnimDoc& d, const GeometryServices& s) { return flipCommand(d, FlipDirection::Vertical, s); }},
    };
    for (const auto& c : cases) {
        Harness h;
        CAnimDoc doc;
        addFrames(doc, 3, 24, 40, 40);
        h.range = GeometryFrames{false, 0, 2};
        GeometryServices services = h.services();
        // Only frame 2, the last of the range 0 to 2, counts as an unloaded AVI frame; one such
        // frame is enough to refuse the whole command.
        services.isUnloadedAviFrame = [&doc](const AnimFrame& f) { return &f == doc.frames[2].get(); };
        EXPECT_EQ(c.run(doc, services), GeometryResult::Refused);
        ASSERT_EQ(h.prompter.messages().size(), 1u);
        EXPECT_EQ(h.prompter.messages()[0].caption, "AVI Colour Depth");
        EXPECT_EQ(h.prompter.messages()[0].text,
                  std::string("The AVI facility in Pixmara (with fast loading and minimal memory usage) is only "
                              "possible due to accessing AVI frames on the fly.\nTherefore to ") +
                      c.verb +
                      " AVI frames you will be required to first save the frames seperately (or edit them to load "
                      "into memory)");
        EXPECT_FALSE(doc.isModified());

        // With playing set, the command returns Ignored; this second run follows the refusal above
        // on the same document.
        doc.playback.playing = true;
        EXPECT_EQ(c.run(doc, services), GeometryResult::Ignored);
    }
}

// On a 4x1 24-bit frame, byte 0 is the left pixel's blue and byte 9 the right pixel's blue.
// Flipping with layer 1 current must move only that layer's 9 to the right; layer 0 and the frame
// image keep it on the left.
TEST(GeometryCommands, FlippingALayeredFrameFlipsOnlyTheCurrentLayer) {
    Harness h;
    CAnimDoc doc;
    addFrames(doc, 1, 24, 4, 1);
    AnimFrame& f = *doc.frames[0];
    addLayers(f, 2);
    for (auto* image : {&f.image, &f.layers[0].image, &f.layers[1].image}) image->Row(0)[0] = 9;  // left pixel
    f.currentLayer = 1;
    ASSERT_EQ(flipCommand(doc, FlipDirection::Horizontal, h.services()), GeometryResult::Done);
    EXPECT_EQ(f.layers[1].image.Row(0)[9], 9);
    // The left pixel now holds what the right pixel held, 255 as the test expects.
    EXPECT_EQ(f.layers[1].image.Row(0)[0], 255);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 9);
    EXPECT_EQ(f.image.Row(0)[0], 9);
    EXPECT_EQ(doc.undo.undoCount, 0);  // one step
    // A flip keeps the size, so no fit is requested.
    EXPECT_FALSE(h.lastFit);
}

// With current-frame-only answered and frame 1 current, each command touches only frame 1; the
// rotation turns its 3x2 into 2x3, and the flips keep that size.
TEST(GeometryCommands, FlipsAndRotationAskForARangeInAnimations) {
    Harness h;
    CAnimDoc doc;
    addFrames(doc, 3, 8, 3, 2);
    h.range = GeometryFrames{true, 1, 1};
    doc.currentFrame = 1;
    ASSERT_EQ(rotateClockwiseCommand(doc, h.services()), GeometryResult::Done);
    ASSERT_EQ(flipCommand(doc, FlipDirection::Horizontal, h.services()), GeometryResult::Done);
    ASSERT_EQ(flipCommand(doc, FlipDirection::Vertical, h.services()), GeometryResult::Done);
    EXPECT_EQ(h.rangeTitles,
              (std::vector<std::string>{"Rotate 90 Degrees Clockwise", "Flip Horizontally", "Flip Vertically"}));
    EXPECT_EQ(widths(doc), (std::vector<int>{3, 2, 3}));
    // "Current frame only" leaves an undo step behind each command.
    EXPECT_EQ(doc.undo.undoCount, 2);

    // Rotating all three frames turns each one a quarter turn, so frame 1 goes back to width 3 and
    // the others become width 2.
    h.range = GeometryFrames{false, 0, 2};
    ASSERT_EQ(rotateClockwiseCommand(doc, h.services()), GeometryResult::Done);
    EXPECT_EQ(widths(doc), (std::vector<int>{2, 3, 2}));
}

// A layered single frame gets the same warning as for a resize, with the word rotated. After Yes,
// the 5x2 frame and its layers become 2x5.
TEST(GeometryCommands, RotatingALayeredSingleFrameAsksAboutLayers) {
    Harness h;
    CAnimDoc doc;
    addFrames(doc, 1, 24, 5, 2);
    addLayers(*doc.frames[0], 2);
    h.prompter.answer(Answer::Yes);
    ASSERT_EQ(rotateClockwiseCommand(doc, h.services()), GeometryResult::Done);
    EXPECT_EQ(h.prompter.records[0].text,
              "Are you sure? Layers/Alpha channel must also be rotated.\n(No UNDO available for this many "
              "layers/alpha!)");
    EXPECT_EQ(doc.frames[0]->width, 2);
    EXPECT_EQ(doc.frames[0]->layers[1].image.Height(), 5);
}

// The cases expect Plain when every frame in range is true colour, Hidden when none is, and
// IfTrueColour for a mix. Current-frame-only on the 8-bit frame 0 counts only that frame.
TEST(GeometryCommands, DialogShowsTheFrameSizeAndFilterWording) {
    struct Case {
        int frames;
        int currentBits, otherBits;
        GeometryFrames range;
        ResizeCropDialog::FilterWording wording;
    } cases[] = {
        {1, 24, 24, {}, ResizeCropDialog::FilterWording::Plain},
        {1, 8, 8, {}, ResizeCropDialog::FilterWording::Hidden},
        {2, 8, 24, {false, 0, 1}, ResizeCropDialog::FilterWording::IfTrueColour},
        {2, 8, 24, {true, 0, 0}, ResizeCropDialog::FilterWording::Hidden},
    };
    for (const auto& c : cases) {
        Harness h;
        CAnimDoc doc;
        addFrames(doc, c.frames, c.currentBits, 30, 12);
        // Only the image is recreated at otherBits; the depth field keeps currentBits, so the
        // expected IfTrueColour rests on the image's own bit count.
        if (c.frames > 1) doc.frames[1]->image.Create(c.otherBits, 30, 12);
        h.range = c.range;
        std::optional<ResizeCropDialog> seen;
        // The handler copies the dialog as shown and returns false, so the command stops without
        // changing anything.
        h.prompter.onDialog<ResizeCropDialog>([&seen](ResizeCropDialog& d) {
            seen = d;
            return false;
        });
        resizeCropCommand(doc, false, h.services());
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->oldSizeText(), "30 x 12");
        EXPECT_EQ(int(seen->wording), int(c.wording)) << c.frames << " " << c.currentBits;
    }
}

// The dialog is opened on a 300x200 image; the aspect box stays disabled until a size has been
// typed.
TEST(GeometryDialog, AspectRatioFollowsTheFieldTypedLast) {
    ResizeSettings s;
    ResizeCropDialog d(s, 300, 200, ResizeCropDialog::FilterWording::Plain);
    EXPECT_FALSE(d.aspectBoxEnabled());
    d.widthTyped("100");
    EXPECT_TRUE(d.aspectBoxEnabled());
    EXPECT_EQ(d.height, "66");  // trunc(100 / 300 * 200)
    d.heightTyped("50");
    // 50 typed as height gives 50 / 200 * 300 = 75 for the width.
    EXPECT_EQ(d.width, "75");
    d.aspectToggled(false);
    d.widthTyped("10");
    // With the ratio off, typing a width leaves the height alone.
    EXPECT_EQ(d.height, "50");
    d.aspectToggled(true);  // the width was typed last
    // Turning the ratio back on recomputes from the width typed last: 10 / 300 * 200 = 6.67,
    // truncated to 6.
    EXPECT_EQ(d.height, "6");
    EXPECT_EQ(d.width, "10");
}

// Default settings enable the pixel size fields and the filters, and disable the percentage field
// and the crop controls until resizeImage is cleared.
TEST(GeometryDialog, ControlsEnableByModeAndAnchorsUseTheDialogSize) {
    ResizeSettings s;
    ResizeCropDialog d(s, 200, 100, ResizeCropDialog::FilterWording::IfTrueColour);
    EXPECT_EQ(d.standardText(), "Use Standard Filter if True Colour (recommended)");
    EXPECT_EQ(d.alternativeText(), "Use Alternative Filter if True Colour");
    EXPECT_TRUE(d.sizeEditsEnabled());
    EXPECT_FALSE(d.percentageEnabled());
    EXPECT_TRUE(d.filtersEnabled());
    EXPECT_FALSE(d.cropControlsEnabled());
    d.resizeImage = false;
    EXPECT_TRUE(d.cropControlsEnabled());
    EXPECT_FALSE(d.filtersEnabled());

    d.width = "100";
    d.height = "100";
    // Anchors use the size typed in the dialog: centring 100x100 in 200x100 gives an offset of
    // (50, 0).
    d.anchorClicked(CropAnchor::Centre);
    EXPECT_EQ(d.offsetX, "50");
    EXPECT_EQ(d.offsetY, "0");
    d.type = ResizeSettings::Percentage;
    d.percentage = "150";
    // In percentage mode 150% of 200x100 is 300x150, so bottom-right gives 200 - 300 = -100 and
    // 100 - 150 = -50.
    d.anchorClicked(CropAnchor::BottomRight);
    EXPECT_EQ(d.offsetX, "-100");
    EXPECT_EQ(d.offsetY, "-50");
    // settings converts the text fields to numbers on a copy of s.
    const ResizeSettings out = d.settings(s);
    EXPECT_EQ(out.offsetX, -100);
    EXPECT_EQ(out.percentage, 150);
    EXPECT_FALSE(out.resizeImage);

    // Text that does not parse as a number leaves the passed-in setting unchanged.
    d.offsetX = "junk";
    EXPECT_EQ(d.settings(s).offsetX, s.offsetX);
}
