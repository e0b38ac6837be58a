// The adjustment and filter commands as the editor runs them: refusals and
// their order, the undo step, the live dialogs' backup, the filters' last
// values.

#include <gtest/gtest.h>

#include "image/Undo.h"
#include "platform/ScriptedPrompter.h"
#include "process/AdjustContrast.h"
#include "process/FilterSharpenBlur.h"
#include "process/ProcessCommands.h"
#include "process/ProcessDialogs.h"
#include "process/ProcessTestSupport.h"
#include "process/ProcessTexts.h"
#include "settings/SettingsStore.h"

namespace pixmara {
namespace {

using platform::ScriptedPrompter;

// These tests run runProcessCommand for ProcessOp values through a Harness whose one 12x8 frame is
// a textured 24-bit image, an 8-bit palette image, or true colour with an 8-bit alpha plane being
// edited. RecordingHooks counts the editor callbacks (frames shown, redraws, palette changes,
// waits) so each test can check how often the command asked for them. The tests check that a
// refusal shows one message, changes nothing and leaves no undo step; that adjustments leave
// exactly one undo step; that live dialogs recompute from a backup and restore it on Cancel; and
// that filters read their last values from the settings and write them back on OK.
struct RecordingHooks : ProcessHooks {
    int shown = 0, redraws = 0, paletteChanges = 0, waits = 0;
    void showFrame(CAnimDoc&) override { ++shown; }
    void imageChanged(CAnimDoc&) override { ++redraws; }
    void paletteChanged(CAnimDoc&) override { ++paletteChanges; }
    void beginWait() override { ++waits; }
};

// Chooses which image the command edits: the true-colour picture, a palette picture, or the alpha
// plane.
enum class Edited { TrueColour, Palette, AlphaPlane };

struct Harness {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    ScriptedPrompter prompter;
    // A fixed seed makes the noise filter give the same pixels on every run.
    platform::LcgRandom random{5};
    SettingsStore settings;
    RecordingHooks hooks;

    explicit Harness(Edited edited = Edited::TrueColour) {
        // CreateFrames returns the frame, which the tests then edit through frame.
        frame = doc.CreateFrames(1);
        frame->image = edited == Edited::Palette ? test::paletteImage(12, 8) : test::texturedImage(12, 8);
        frame->depth = edited == Edited::Palette ? 8 : 24;
        if (edited == Edited::AlphaPlane) {
            frame->alpha = std::make_unique<COXDIB>();
            frame->alpha->Create(8, 12, 8);
            // hasAlpha and editingAlpha are both set, so commands see an alpha channel that is
            // being edited.
            frame->hasAlpha = frame->editingAlpha = true;
        }
    }
    // A new ProcessContext is built for each run from the harness's members.
    ProcessContext context() { return {doc, frame, prompter, random, settings, hooks}; }
    bool run(ProcessOp op) {
        ProcessContext c = context();
        return runProcessCommand(op, c);
    }
    // With no hooks, Exchanged means a step was undone and Nothing means there was none left.
    UndoResult undo() {
        UndoHooks none;
        return undoStep(doc, prompter, none);
    }
};

// An alpha plane refuses palette-altering adjustments with its own message. Palette images refuse
// the true-colour-only filters. Sharpen on an alpha plane gets the not-true-colour text, while
// Erode and Noise get Not Available, so the checks run in a different order for different
// commands.
TEST(ProcessCommands, RefusalsTouchNothingAndRecordNoStep) {
    using namespace processtext;
    const struct {
        ProcessOp op;
        Edited edited;
        const char* caption;
        const char* text;
    } cases[] = {
        {ProcessOp::Negative, Edited::AlphaPlane, "Alpha Channel Palette", "You cannot alter the alpha channel palette."},
        {ProcessOp::Contrast, Edited::AlphaPlane, "Alpha Channel Palette", "You cannot alter the alpha channel palette."},
        {ProcessOp::AutoBrightness, Edited::AlphaPlane, "Alpha Channel Palette", "You cannot alter the alpha channel palette."},
        {ProcessOp::Gamma, Edited::Palette, kNotTrueColourCaption, kGammaText},
        {ProcessOp::AutoBrightness, Edited::Palette, kNotTrueColourCaption, kAutoBrightnessText},
        {ProcessOp::Sharpen, Edited::Palette, kNotTrueColourCaption, kSharpenText},
        {ProcessOp::Sharpen, Edited::AlphaPlane, kNotTrueColourCaption, kSharpenText},
        {ProcessOp::Simplify, Edited::Palette, kNotTrueColourCaption, kSimplifyText},
        {ProcessOp::Despeckle, Edited::Palette, kNotTrueColourCaption, kDespeckleText},
        {ProcessOp::Erode, Edited::Palette, kNotTrueColourCaption, kErodeText},
        {ProcessOp::Erode, Edited::AlphaPlane, "Not Available", "This feature is not available for the Alpha Channel."},
        {ProcessOp::Noise, Edited::AlphaPlane, "Not Available", "This feature is not available for the Alpha Channel."},
        {ProcessOp::Emboss, Edited::Palette, kNotTrueColourCaption, kEmbossText},
    };
    for (const auto& c : cases) {
        Harness h(c.edited);
        // The image being edited is copied before the run so the refusal can be shown to change no
        // pixel.
        const COXDIB before = h.frame->editedImage();
        EXPECT_FALSE(h.run(c.op)) << c.text;
        ASSERT_EQ(h.prompter.messages().size(), 1u) << c.text;
        EXPECT_EQ(h.prompter.messages()[0].caption, c.caption);
        EXPECT_EQ(h.prompter.messages()[0].text, c.text);
        EXPECT_TRUE(test::sameBlock(h.frame->editedImage(), before));
        EXPECT_EQ(h.undo(), UndoResult::Nothing) << c.text;
    }
}

// SwapRedBlue is run on both a true-colour and a palette image; each run makes one palette-changed
// call and one redraw, and leaves one undo step that restores the image exactly.
TEST(ProcessCommands, AdjustmentsRecordOneStepAndMarkThePaletteChanged) {
    for (Edited edited : {Edited::TrueColour, Edited::Palette}) {
        Harness h(edited);
        const COXDIB before = h.frame->image;
        EXPECT_TRUE(h.run(ProcessOp::SwapRedBlue));
        EXPECT_FALSE(test::sameBlock(h.frame->image, before));
        EXPECT_EQ(h.hooks.paletteChanges, 1);
        EXPECT_EQ(h.hooks.redraws, 1);
        EXPECT_EQ(h.undo(), UndoResult::Exchanged);
        EXPECT_TRUE(test::sameBlock(h.frame->image, before));
        EXPECT_EQ(h.undo(), UndoResult::Nothing);
    }
}

// The Contrast dialog starts at 0 and is changed to 90 and then 40. The shown image must equal
// contrast 40 applied to the original, not to the 90 result, so each change recomputes from the
// backup. The command returns true whether the dialog ends in OK or Cancel.
TEST(ProcessCommands, LiveDialogCancelRestoresExactlyAndOkLeavesOneStep) {
    for (bool ok : {false, true}) {
        Harness h;
        const COXDIB before = h.frame->image;
        COXDIB shownDuringDialog;
        h.prompter.onDialog<AdjustValueDialog>([&](AdjustValueDialog& d) {
            EXPECT_EQ(d.value, 0);
            d.value = 90;
            d.changed();
            d.value = 40;
            d.changed();
            shownDuringDialog = h.frame->image;
            return ok;
        });
        EXPECT_TRUE(h.run(ProcessOp::Contrast));
        COXDIB expected = before;
        adjustContrast(before, expected, 40);
        EXPECT_TRUE(test::samePixels(shownDuringDialog, expected));  // recomputed from the backup
        if (ok) EXPECT_TRUE(test::samePixels(h.frame->image, expected));
        else EXPECT_TRUE(test::sameBlock(h.frame->image, before));
        // Cancel still makes one palette-changed call and the final redraw, since the restored
        // image must be shown again.
        EXPECT_EQ(h.hooks.paletteChanges, 1);
        EXPECT_EQ(h.hooks.redraws, 3);  // two recomputations and the close
        // The step recorded before the dialog stays after Cancel as well.
        EXPECT_EQ(h.undo(), UndoResult::Exchanged);
        EXPECT_TRUE(test::sameBlock(h.frame->image, before));
        EXPECT_EQ(h.undo(), UndoResult::Nothing);
    }
}

TEST(ProcessCommands, ColourBalanceDialogOnAPaletteImageAndWhilePlaying) {
    Harness h(Edited::Palette);
    // The lock starts off; red +100 alone is asked for, and the checked palette entries end with
    // red 255.
    h.prompter.onDialog<ColourBalanceDialog>([](ColourBalanceDialog& d) {
        EXPECT_FALSE(d.lock);
        d.values = {100, 0, 0};
        d.changed();
        return true;
    });
    EXPECT_TRUE(h.run(ProcessOp::ColourBalance));
    for (int i : {0, 100, 255}) EXPECT_EQ(colourRed(h.frame->image.GetPaletteEntry(i)), 255);

    // While playback runs, Intensity returns false without asking anything or recording a step.
    Harness playing;
    playing.doc.playback.playing = true;
    EXPECT_FALSE(playing.run(ProcessOp::Intensity));
    EXPECT_TRUE(playing.prompter.records.empty());
    EXPECT_EQ(playing.undo(), UndoResult::Nothing);
}

TEST(ProcessCommands, FilterNumbersComeFromTheSettingsAndCancelFollowsTheTwoSequences) {
    // Sharpen: the last value, clamped, is offered; OK writes it back.
    Harness h;
    // A stored 250 is above the dialog's range, so 100 is offered.
    h.settings.putInt("Image Sharpening", "Percentage", 250);
    const COXDIB before = h.frame->image;
    h.prompter.onDialog<FilterValueDialog>([](FilterValueDialog& d) {
        EXPECT_STREQ(d.dialogName(), "Sharpen Image");
        EXPECT_EQ(d.value, 100);
        d.value = 30;
        return true;
    });
    EXPECT_TRUE(h.run(ProcessOp::Sharpen));
    EXPECT_EQ(h.settings.getInt("Image Sharpening", "Percentage", 0), 30);
    COXDIB expected = before;
    sharpenImage(expected, 30);
    EXPECT_TRUE(test::samePixels(h.frame->image, expected));
    // The frame is shown twice during the Sharpen run.
    EXPECT_EQ(h.hooks.shown, 2);

    // Cancel before the undo step (Blur) and after it (Add Noise).
    const struct {
        ProcessOp op;
        UndoResult undo;
    } cancels[] = {{ProcessOp::Blur, UndoResult::Nothing}, {ProcessOp::Noise, UndoResult::Exchanged}};
    for (const auto& c : cancels) {
        Harness cancelled;
        const COXDIB original = cancelled.frame->image;
        cancelled.prompter.cancelDialog();
        cancelled.run(c.op);
        EXPECT_TRUE(test::sameBlock(cancelled.frame->image, original));
        EXPECT_EQ(cancelled.undo(), c.undo);
        EXPECT_EQ(cancelled.settings.getInt("Add Noise", "Factor", -1), -1);
    }
    // The typed value is clamped into the range lo to hi: 0 becomes 1 and 9 becomes 5.
    EXPECT_EQ(FilterValueDialog(ProcessOp::Simplify).maxChars, 2);
    EXPECT_EQ(clampTypedValue(0, 1, 5), 1);
    EXPECT_EQ(clampTypedValue(9, 1, 5), 5);
}

}  // namespace
}  // namespace pixmara
