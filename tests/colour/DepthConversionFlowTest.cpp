/*
 * Drives changeNumberOfColours through DepthHarness, which holds a CAnimDoc with frames of chosen
 * depths, a ScriptedPrompter, a counting progress and a settings store in a temporary folder.
 * services() wires these into DepthConversionServices through lambdas that count their calls or
 * read harness fields. Each test first queues dialog handlers and answers with chooseRange and
 * convertTo, then calls run. It then checks frame depths, pixels, palettes, undo, the prompts
 * recorded and the counters. One test covers ConvertColoursDialog's opening defaults and which
 * targets and methods it enables.
 */
#include <gtest/gtest.h>

#include <set>

#include "colour/ConvertColoursDialog.h"
#include "colour/DepthConversion.h"
#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "platform/ScriptedPrompter.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"
#include "view/shapes/FrameRangeDialog.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;

namespace {

// Keeps the text and count from the last start call and counts step calls. A steps value of -1
// means start was never called.
class CountingProgress final : public platform::Progress {
public:
    std::string text;
    int steps = -1, done = 0;
    void start(const std::string& t, int n) override {
        text = t;
        steps = n;
    }
    void step() override { ++done; }
};

// A frame of the given depth: palette frames get distinct colours and
// pixels cycling through their colour count; true colour a colour ramp.
void fillFrame(AnimFrame& frame, int depth, int w, int h) {
    // Every palette depth (1, 4 or 8) gets an 8-bit buffer, so frame.depth carries the logical
    // depth while GetBitCount stays 8.
    ASSERT_TRUE(frame.image.Create(depth == 24 ? 24 : 8, w, h));
    frame.depth = uint8_t(depth);
    frame.width = w;
    frame.height = h;
    const int colours = depth == 1 ? 2 : depth == 4 ? 16 : 256;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (depth == 24) {
                uint8_t* p = frame.image.Row(y) + x * 3;
                p[0] = uint8_t(x * 9);
                p[1] = uint8_t(y * 13);
                p[2] = uint8_t((x * y) % 256);
            } else {
                // The index cycles through (x + y * w) % colours. For a 12-wide 1-bit frame, 12 *
                // y is even, so each row alternates 0 and 1.
                frame.image.Row(y)[x] = uint8_t((x + y * w) % colours);
            }
        }
    // All 256 entries are filled even for 1- and 4-bit frames, so entries above the used count are
    // distinct too. The 1-to-256 test compares all 256 entries.
    if (depth != 24)
        for (int i = 0; i < 256; ++i) frame.image.SetPaletteEntry(i, makeColour(uint8_t(i), uint8_t(i * 3), uint8_t(255 - i)));
}

struct DepthHarness {
    CAnimDoc doc;
    ScriptedPrompter prompter;
    CountingProgress progress;
    test::TempFolder folder;
    // The settings file lives in the harness's temporary folder, so a Dither preference written by
    // one test is not read by another.
    SettingsStore settings{folder.file("myConfig.ini")};
    // These counters are bumped only by the service lambdas, and tests read them to see which
    // hooks the flow called.
    int shows = 0, layerEditorHidden = 0, convertedCalls = 0, rangeDialogs = 0;
    // Stays nullopt if convertTo's handler never ran. A run over several frames opens the dialog
    // with nullopt, which also leaves it nullopt.
    std::optional<int> dialogDepth;  // the depth the conversion dialog was opened with
    bool dialogSeen = false;
    // Frames whose index is in this set are reported as unloaded AVI frames through
    // unloadedAviFrame.
    std::set<int> unloaded;
    bool aviDocument = false;

    // The frame count is set to the number of depths given, and every frame gets the same size, 12
    // by 8 by default.
    void frames(std::initializer_list<int> depths, int w = 12, int h = 8) {
        doc.CreateFrames(int(depths.size()));
        doc.frameCount = int(depths.size());
        int i = 0;
        for (int depth : depths) fillFrame(*doc.frames[size_t(i++)], depth, w, h);
    }

    DepthConversionServices services() {
        DepthConversionServices s;
        s.prompter = &prompter;
        s.progress = &progress;
        s.settings = &settings;
        // The range dialog is asked through the harness's own prompter, so a FrameRangeDialog
        // handler queued by chooseRange answers it. A cancelled dialog gives nullopt, and the flow
        // reports Cancelled.
        s.chooseFrameRange = [this](CAnimDoc& d, const std::string& title) -> std::optional<DepthRangeChoice> {
            ++rangeDialogs;
            FrameRangeDialog dialog(title, d.frameCount, d.isBatch);
            const auto choice = askFrameRange(prompter, dialog);
            if (!choice) return std::nullopt;
            return DepthRangeChoice{choice->currentOnly, choice->range.first, choice->range.last};
        };
        // These lambdas capture this and read the fields at call time, so a test may set
        // aviDocument or unloaded after services() is built.
        s.aviOnDemand = [this](const CAnimDoc&) { return aviDocument; };
        s.unloadedAviFrame = [this](const AnimFrame& f) { return unloaded.count(f.index) != 0; };
        s.showCurrentFrame = [this](CAnimDoc&) { ++shows; };
        s.hideLayerEditor = [this] { ++layerEditorHidden; };
        s.converted = [this](CAnimDoc&) { ++convertedCalls; };
        return s;
    }

    // Queues the conversion dialog: choose a target and a method.
    void convertTo(int target, int method = 0) {
        // Records that the dialog opened and the depth it was opened with, then sets the target
        // and method for the flow to read back.
        prompter.onDialog<ConvertColoursDialog>([this, target, method](ConvertColoursDialog& d) {
            dialogSeen = true;
            dialogDepth = d.currentDepth;
            d.target = target;
            d.method = method;
            return true;
        });
    }
    // Queues the range choice. For any mode except CurrentFrame it also queues a Yes for the next
    // question the prompter is asked.
    void chooseRange(int mode, const char* first = "1", const char* last = nullptr) {
        prompter.onDialog<FrameRangeDialog>([mode, first, last](FrameRangeDialog& d) {
            d.mode = mode;
            d.first = first;
            if (last) d.last = last;
            return true;
        });
        if (mode != FrameRangeDialog::CurrentFrame) prompter.answer(Answer::Yes);
    }
    // With batch left false this is the interactive command.
    DepthConversionResult run(bool batch = false) { return changeNumberOfColours(doc, batch, services()); }
    AnimFrame& frame(int i) { return *doc.FrameAt(i); }
};

// Combines the gtest fixture with the harness, so TEST_F bodies call frames, run and frame
// directly.
struct DepthFlow : ::testing::Test, DepthHarness {};

// Reads one byte per pixel, which fits the 8-bit buffers that every palette depth uses.
std::set<int> indicesOf(const COXDIB& image) {
    std::set<int> used;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) used.insert(image.Row(y)[x]);
    return used;
}

}  // namespace

// From 24-bit with a preference of 2, the target defaults to 256 colours and true colour, the
// current depth, is disabled. From 4-bit the default is true colour, 16 colours is disabled, and
// methods are enabled only for a palette target. With several frames (nullopt) all four targets
// are enabled.
TEST(ConvertColoursDialog, OpeningStatesAndEnabling) {
    ConvertColoursDialog trueColour;
    trueColour.open(24, 2);
    EXPECT_EQ(trueColour.target, ConvertColoursDialog::Colours256);
    EXPECT_EQ(trueColour.method, 2);
    EXPECT_FALSE(trueColour.targetEnabled(ConvertColoursDialog::TrueColour));
    for (int t : {1, 2, 3}) EXPECT_TRUE(trueColour.targetEnabled(t));
    EXPECT_TRUE(trueColour.methodsEnabled());

    ConvertColoursDialog sixteen;
    sixteen.open(4, 0);
    EXPECT_EQ(sixteen.target, ConvertColoursDialog::TrueColour);
    EXPECT_FALSE(sixteen.targetEnabled(ConvertColoursDialog::Colours16));
    for (int t : {0, 1, 3}) EXPECT_TRUE(sixteen.targetEnabled(t));
    EXPECT_FALSE(sixteen.methodsEnabled());
    sixteen.target = ConvertColoursDialog::Colours256;
    EXPECT_TRUE(sixteen.methodsEnabled());
    sixteen.target = ConvertColoursDialog::TrueColour;
    EXPECT_FALSE(sixteen.methodsEnabled());

    ConvertColoursDialog several;
    several.open(std::nullopt, 7);
    // A preference of 7 is brought down to 2, the highest of the methods 0 to 2.
    EXPECT_EQ(several.method, 2) << "the preference is kept within the three methods";
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(several.targetEnabled(t));
    EXPECT_TRUE(several.methodsEnabled());
}

// A 1-bit frame widened to 256 colours keeps every index byte and all 256 palette entries,
// including the ones above entry 1 that fillFrame set.
TEST_F(DepthFlow, TwoColoursTo256KeepsPixelsAndEveryEntry) {
    frames({1});
    const COXDIB before = frame(0).image;
    convertTo(ConvertColoursDialog::Colours256);
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    EXPECT_EQ(dialogDepth, 1);
    EXPECT_EQ(frame(0).depth, 8);
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) ASSERT_EQ(frame(0).image.Row(y)[x], before.Row(y)[x]);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(frame(0).image.GetPaletteEntry(i), before.GetPaletteEntry(i)) << i;
    EXPECT_TRUE(doc.saveAsRequired);
    EXPECT_EQ(convertedCalls, 1);
    // A single-frame run starts progress with one step and takes it once.
    EXPECT_EQ(progress.text, "Processing...");
    EXPECT_EQ(progress.steps, 1);
    EXPECT_EQ(progress.done, 1);
}

// A 32 by 16 frame cycles through all 256 indices, since (x + 32y) % 256 covers 0 to 255 twice.
// Going to 16 colours must leave every index below 16, and method 0 is stored as the Dither
// preference.
TEST_F(DepthFlow, From256To16WithoutDitherUsesOnlyTheFirstSixteen) {
    frames({8}, 32, 16);
    convertTo(ConvertColoursDialog::Colours16, 0);
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    EXPECT_EQ(frame(0).depth, 4);
    EXPECT_LT(*indicesOf(frame(0).image).rbegin(), 16);
    EXPECT_EQ(settings.getInt("Colour Depth Change", "Dither", -1), 0);
}

// The stored preference 1 becomes the method the dialog opens with. The method chosen there, 2, is
// written back after the dialog returns.
TEST_F(DepthFlow, TheDitherPreferenceOpensTheDialogAndIsStoredOnOk) {
    frames({24});
    settings.putInt("Colour Depth Change", "Dither", 1);
    int opened = -1;
    prompter.onDialog<ConvertColoursDialog>([&](ConvertColoursDialog& d) {
        opened = d.method;
        EXPECT_EQ(d.target, ConvertColoursDialog::Colours256);
        d.method = 2;
        return true;
    });
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(settings.getInt("Colour Depth Change", "Dither", -1), 2);
    EXPECT_EQ(frame(0).depth, 8);
}

// Over frames of depth 24, 8, 4 and 8 with a 256 target, the 24-bit frame is reduced to an 8-bit
// buffer and the 4-bit frame becomes depth 8. The 8-bit frames are left untouched, yet progress
// still counts all 4 frames of the range.
TEST_F(DepthFlow, RangeSkipsFramesAlreadyAtTheTarget) {
    frames({24, 8, 4, 8});
    const COXDIB eight = frame(1).image;
    chooseRange(FrameRangeDialog::AllFrames);
    convertTo(ConvertColoursDialog::Colours256);
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    EXPECT_EQ(dialogDepth, std::nullopt) << "several frames pass no depth";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(i).depth, 8) << i;
    EXPECT_EQ(frame(0).image.GetBitCount(), 8);
    EXPECT_TRUE(std::equal(eight.PackedDib().begin(), eight.PackedDib().end(), frame(1).image.PackedDib().begin()))
        << "a frame at the target stays byte for byte";
    EXPECT_FALSE(doc.undo.canUndo()) << "ranges record no undo";
    EXPECT_EQ(progress.steps, 4);
}

// The dialog numbers frames from 1, and a reversed range "7" to "3" is taken as 3 to 7 inclusive,
// which is indices 2 to 6 of the eight frames.
TEST_F(DepthFlow, ReversedRangeConvertsFromTheSmallerFrame) {
    frames({24, 24, 24, 24, 24, 24, 24, 24});
    chooseRange(FrameRangeDialog::Range, "7", "3");
    convertTo(ConvertColoursDialog::Colours16);
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(frame(i).depth, i >= 2 && i <= 6 ? 4 : 24) << "frame " << i + 1;
}

// Each case builds its own document and prompter but reuses the fixture's services with the
// prompter swapped. Two layers refuse with a single message. An alpha channel asks a question: No
// leaves the frame at 24, and Yes converts it.
TEST_F(DepthFlow, LayersRefuseAndAlphaAsks) {
    struct Case {
        const char* name;
        int layers;
        bool alpha;
        Answer answer;
        bool converts;
    };
    for (const Case& c : {Case{"two layers", 2, false, Answer::Yes, false},
                          Case{"alpha, No", 0, true, Answer::No, false},
                          Case{"alpha, Yes", 1, true, Answer::Yes, true}}) {
        SCOPED_TRACE(c.name);
        CAnimDoc fresh;
        ScriptedPrompter script;
        fresh.CreateFrames(1);
        fillFrame(*fresh.frames[0], 24, 6, 4);
        AnimFrame& f = *fresh.frames[0];
        // In the "alpha, Yes" case one layer is given, so an empty layer list afterwards shows
        // that the conversion dropped it.
        f.layers.resize(size_t(c.layers));
        for (Layer& layer : f.layers) ASSERT_TRUE(layer.image.Create(24, 6, 4));
        f.hasAlpha = f.alphaShown = c.alpha;
        script.answer(c.answer);
        script.onDialog<ConvertColoursDialog>([](ConvertColoursDialog& d) {
            d.target = ConvertColoursDialog::Colours256;
            return true;
        });
        DepthConversionServices s = services();
        s.prompter = &script;
        // Reset because the same fixture counter is reused by each case.
        layerEditorHidden = 0;
        changeNumberOfColours(fresh, false, s);
        EXPECT_EQ(f.depth, c.converts ? 8 : 24);
        ASSERT_FALSE(script.records.empty());
        if (c.layers >= 2) {
            EXPECT_EQ(script.records[0].caption, "Layers Detected");
            EXPECT_EQ(script.records[0].text.rfind("Your image has layers", 0), 0u);
            EXPECT_EQ(script.records.size(), 1u) << "no dialog after the refusal";
        } else {
            EXPECT_EQ(script.records[0].caption, "Alpha Channel Detected");
            EXPECT_EQ(script.records[0].text.rfind("Your image has an alpha channel", 0), 0u);
        }
        if (c.converts) {
            EXPECT_FALSE(f.alphaShown);
            EXPECT_TRUE(f.layers.empty());
            EXPECT_TRUE(f.hasAlpha) << "the alpha channel stays for saving";
            EXPECT_EQ(layerEditorHidden, 1);
        }
    }
}

// With several frames the alpha question uses the "One of your images" wording. After Yes, frame 1
// is reduced to 4 bits and no longer shows its alpha.
TEST_F(DepthFlow, SeveralFramesAreCheckedOnlyForAPaletteTarget) {
    frames({24, 24, 24});
    frame(1).hasAlpha = frame(1).alphaShown = true;
    chooseRange(FrameRangeDialog::AllFrames);
    convertTo(ConvertColoursDialog::Colours16);
    prompter.answer(Answer::Yes);
    EXPECT_EQ(run(), DepthConversionResult::Converted);
    ASSERT_EQ(prompter.records.back().caption, "Alpha Channel Detected");
    EXPECT_EQ(prompter.records.back().text.rfind("One of your images has an alpha channel", 0), 0u);
    EXPECT_FALSE(frame(1).alphaShown);
    EXPECT_EQ(frame(1).depth, 4);

    // Layers in a range refuse a palette target, not true colour.
    CAnimDoc other;
    // An 8-bit frame and a 24-bit frame with two layers, so the layer check depends on the target
    // rather than on the frame at hand.
    other.CreateFrames(2);
    fillFrame(*other.frames[0], 8, 4, 4);
    fillFrame(*other.frames[1], 24, 4, 4);
    other.frames[1]->layers.resize(2);
    // The 2-colour target is refused before any frame changes, while true colour converts and
    // widens the 8-bit frame to 24.
    for (int target : {ConvertColoursDialog::Colours2, ConvertColoursDialog::TrueColour}) {
        ScriptedPrompter script;
        script.onDialog<FrameRangeDialog>([](FrameRangeDialog& d) {
            d.mode = FrameRangeDialog::AllFrames;
            return true;
        });
        script.answer(Answer::Yes);
        script.onDialog<ConvertColoursDialog>([target](ConvertColoursDialog& d) {
            d.target = target;
            return true;
        });
        DepthConversionServices s = services();
        s.prompter = &script;
        // Replaced because the harness's chooseFrameRange asks the fixture's prompter, which has
        // nothing queued here; this one asks the local script.
        s.chooseFrameRange = [&script](CAnimDoc& d, const std::string& title) -> std::optional<DepthRangeChoice> {
            FrameRangeDialog dialog(title, d.frameCount, d.isBatch);
            const auto choice = askFrameRange(script, dialog);
            if (!choice) return std::nullopt;
            return DepthRangeChoice{choice->currentOnly, choice->range.first, choice->range.last};
        };
        const auto result = changeNumberOfColours(other, false, s);
        if (target == ConvertColoursDialog::Colours2) {
            EXPECT_EQ(result, DepthConversionResult::Refused);
            EXPECT_EQ(script.records.back().caption, "Layers Detected");
            EXPECT_EQ(script.records.back().text.rfind("One of your images has layers", 0), 0u);
            EXPECT_EQ(other.frames[0]->depth, 8);
        } else {
            EXPECT_EQ(result, DepthConversionResult::Converted);
            EXPECT_EQ(other.frames[0]->depth, 24);
        }
    }
}

// Each case uses a fresh harness with two true-colour frames. Every refusal happens before the
// range dialog, leaves depth and saveAsRequired untouched, and shows the given caption or, while
// playing, nothing at all.
TEST_F(DepthFlow, RefusalsComeBeforeAnyChange) {
    struct Case {
        const char* name;
        std::function<void(DepthHarness&)> arrange;
        const char* caption;  // nullptr: silently
    };
    const Case cases[] = {
        {"AVI read on the fly", [](DepthHarness& t) { t.aviDocument = true; }, "Layers Not Available"},
        {"alpha channel plane edited",
         [](DepthHarness& t) {
             // An alpha plane exists and is being edited, which is the state the "Alpha Channel
             // Palette" refusal checks.
             t.frame(0).alpha = std::make_unique<COXDIB>();
             t.frame(0).editingAlpha = true;
         },
         "Alpha Channel Palette"},
        {"playing", [](DepthHarness& t) { t.doc.playback.playing = true; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepthHarness t;
        t.frames({24, 24});
        c.arrange(t);
        const COXDIB before = t.frame(0).image;
        EXPECT_EQ(t.run(), DepthConversionResult::Refused);
        EXPECT_EQ(t.frame(0).depth, 24);
        EXPECT_FALSE(t.doc.saveAsRequired);
        EXPECT_EQ(t.rangeDialogs, 0);
        if (c.caption) {
            ASSERT_EQ(t.prompter.records.size(), 1u);
            EXPECT_EQ(t.prompter.records[0].caption, c.caption);
        } else {
            EXPECT_TRUE(t.prompter.records.empty());
        }
    }
}

// Frame index 2 is reported unloaded. The refusal comes after the range is chosen but before the
// conversion dialog opens.
TEST_F(DepthFlow, UnloadedAviFrameInTheRangeRefuses) {
    frames({24, 24, 24});
    unloaded = {2};
    chooseRange(FrameRangeDialog::AllFrames);
    EXPECT_EQ(run(), DepthConversionResult::Refused);
    EXPECT_EQ(prompter.records.back().caption, "AVI Colour Depth");
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(frame(0).depth, 24);
}

// Both cases convert the current 24-bit frame to 2 colours with method 2. A single undo step must
// bring back the exact 24-bit buffer and leave any other frame alone.
TEST_F(DepthFlow, UndoOfAOneFrameConversionRestoresEverything) {
    struct Case {
        const char* name;
        std::vector<int> depths;
    };
    for (const Case& c : {Case{"one-frame document", {24}}, Case{"current frame of an animation", {8, 24}}}) {
        SCOPED_TRACE(c.name);
        DepthHarness t;
        t.doc.CreateFrames(int(c.depths.size()));
        t.doc.frameCount = int(c.depths.size());
        for (size_t i = 0; i < c.depths.size(); ++i) fillFrame(*t.doc.frames[i], c.depths[i], 10, 6);
        // The last index is the 24-bit frame in both cases, so the conversion always starts from
        // true colour.
        t.doc.currentFrame = int(c.depths.size()) - 1;
        AnimFrame& f = *t.doc.currentFramePtr();
        const COXDIB before = f.image;
        if (c.depths.size() > 1) t.chooseRange(FrameRangeDialog::CurrentFrame);
        t.convertTo(ConvertColoursDialog::Colours2, 2);
        ASSERT_EQ(t.run(), DepthConversionResult::Converted);
        // Converting only the current frame opens the dialog with that frame's depth, unlike a
        // range of frames.
        EXPECT_EQ(t.dialogDepth, 24);
        ASSERT_EQ(f.depth, 1);
        UndoHooks hooks;
        ASSERT_EQ(undoStep(t.doc, t.prompter, hooks), UndoResult::Exchanged);
        EXPECT_EQ(f.depth, 24);
        ASSERT_EQ(f.image.GetBitCount(), 24);
        EXPECT_TRUE(std::equal(before.PackedDib().begin(), before.PackedDib().end(), f.image.PackedDib().begin()));
        EXPECT_EQ(t.doc.frames[0]->depth, c.depths[0]) << "other frames untouched";
    }
}

// Here the range dialog picks the current frame and the conversion dialog is then cancelled. The
// undo step recorded by the current-frame choice stays. In the second half, cancelling the range
// dialog itself leaves no undo.
TEST_F(DepthFlow, CancelChangesNothing) {
    frames({24, 8});
    chooseRange(FrameRangeDialog::CurrentFrame);
    prompter.cancelDialog();
    EXPECT_EQ(run(), DepthConversionResult::Cancelled);
    EXPECT_EQ(frame(0).depth, 24);
    EXPECT_TRUE(doc.undo.canUndo()) << "the current-frame choice records its step at once";
    EXPECT_EQ(convertedCalls, 0);

    DepthHarness t;
    t.frames({24, 8});
    t.prompter.cancelDialog();  // the frame range dialog
    EXPECT_EQ(t.run(), DepthConversionResult::Cancelled);
    EXPECT_FALSE(t.doc.undo.canUndo());
}

// A batch run skips the range dialog, converts every frame, and records no undo, yet marks the
// document modified.
TEST_F(DepthFlow, BatchConvertsEveryFrameWithoutRangeOrUndo) {
    frames({24, 4, 1});
    doc.isBatch = true;
    convertTo(ConvertColoursDialog::TrueColour);
    EXPECT_EQ(run(true), DepthConversionResult::Converted);
    EXPECT_EQ(rangeDialogs, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(i).depth, 24);
    EXPECT_FALSE(doc.undo.canUndo());
    EXPECT_TRUE(doc.isModified());

    // The interactive command on a batch document asks for the range even
    // with one image.
    DepthHarness t;
    t.frames({24});
    t.doc.isBatch = true;
    t.chooseRange(FrameRangeDialog::CurrentFrame);
    t.convertTo(ConvertColoursDialog::Colours16);
    EXPECT_EQ(t.run(), DepthConversionResult::Converted);
    EXPECT_EQ(t.rangeDialogs, 1);
    EXPECT_EQ(t.frame(0).depth, 4);
}
