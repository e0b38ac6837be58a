/*
 * clearImage fills frames with the document's background, either a palette index or, for true
 * colour, that index's entry in trueColourTable. A toolbar clear of a multi-frame document asks
 * for a range through FrameRangeDialog. A range or all frames is then confirmed with a warning
 * that it has no undo, and a No answer shows the dialog again. The prompter scripts these answers,
 * while TestHooks counts the layer and notification calls. A single-frame clear can be reversed
 * with undoStep.
 */
#include <gtest/gtest.h>

#include <set>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "view/shapes/ClearImage.h"
#include "view/shapes/FrameRangeDialog.h"
#include "image/Undo.h"

using namespace pixmara;
using platform::Answer;
using platform::ScriptedPrompter;

namespace {

// Pixel 0,0 of every frame is set to 5, which is the marker that first() reads back. An ASSERT
// failure here returns only from this helper.
void addFrames(CAnimDoc& doc, int frames, int bits, int w, int h) {
    doc.CreateFrames(frames);
    for (auto& f : doc.frames) {
        ASSERT_TRUE(f->image.Create(bits, w, h));
        f->depth = uint8_t(bits);
        f->width = w;
        f->height = h;
        f->image.Row(0)[0] = 5;  // something to clear
    }
}

// The frames listed in unloaded, by their index field, count as unloaded AVI frames. The counters
// record each hook call.
struct TestHooks : ClearHooks {
    std::set<int> unloaded;
    int leaves = 0, composes = 0, clears = 0;
    bool isUnloadedAviFrame(const AnimFrame& f) override { return unloaded.count(f.index) != 0; }
    void leaveComposite(AnimFrame&) override { ++leaves; }
    void composeLayers(AnimFrame&) override { ++composes; }
    void cleared(CAnimDoc&) override { ++clears; }
};

struct ClearFixture : ::testing::Test {
    CAnimDoc doc;
    ScriptedPrompter prompter;
    TestHooks hooks;
    UndoHooks undoHooks;

    ClearResult clear(ClearSource source, const StencilFlags* stencil = nullptr) {
        ClearRequest request;
        request.source = source;
        request.stencil = stencil;
        return clearImage(doc, request, prompter, hooks);
    }
    uint8_t first(int frame) { return doc.FrameAt(frame)->image.Row(0)[0]; }
};

}  // namespace

TEST_F(ClearFixture, OneFrameNeedsNoDialogAndCanBeUndone) {
    addFrames(doc, 1, 8, 3, 3);
    doc.background = 4;
    // A single frame needs no dialog, even from the toolbar. Every pixel takes background index 4,
    // and undo brings the marker 5 back.
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Cleared);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(first(0), 4);
    EXPECT_EQ(doc.FrameAt(0)->image.Row(2)[2], 4);
    EXPECT_EQ(hooks.clears, 1);
    EXPECT_EQ(undoStep(doc, prompter, undoHooks), UndoResult::Exchanged);
    EXPECT_EQ(first(0), 5);
}

TEST_F(ClearFixture, ProtectedIndexesSurviveWithTheStencil) {
    addFrames(doc, 1, 8, 3, 1);
    doc.background = 2;
    StencilFlags stencil{};
    stencil[5] = 1;
    // Stencil entry 5 protects that index, so pixel 0 keeps 5 while its unmarked neighbour becomes
    // background 2.
    EXPECT_EQ(clear(ClearSource::Menu, &stencil), ClearResult::Cleared);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(doc.FrameAt(0)->image.Row(0)[1], 2);
}

TEST_F(ClearFixture, TrueColourUsesTheColourTableEntry) {
    addFrames(doc, 1, 24, 2, 2);
    doc.background = 7;
    doc.trueColourTable[7] = makeColour(11, 22, 33);
    EXPECT_EQ(clear(ClearSource::Menu), ClearResult::Cleared);
    // Pixels are stored as blue, green, red, so table entry 11,22,33 reads back as 33,22,11.
    const uint8_t* p = doc.FrameAt(0)->image.Row(1) + 3;
    EXPECT_EQ(p[0], 33);
    EXPECT_EQ(p[1], 22);
    EXPECT_EQ(p[2], 11);
}

TEST_F(ClearFixture, TheMenuCommandClearsTheCurrentFrameOfAnAnimation) {
    addFrames(doc, 3, 8, 2, 2);
    doc.currentFrame = 1;
    // The menu clears only the current frame and shows no dialog. undoCount is 0 here, against -1
    // after a range clear.
    EXPECT_EQ(clear(ClearSource::Menu), ClearResult::Cleared);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(first(1), 0);
    EXPECT_EQ(first(2), 5);
    EXPECT_EQ(doc.undo.undoCount, 0);
}

TEST_F(ClearFixture, ARangeIsConfirmedAndRecordsNoUndo) {
    addFrames(doc, 4, 8, 2, 2);
    std::string title;
    prompter.onDialog<FrameRangeDialog>([&](FrameRangeDialog& d) {
        title = d.title;
        d.mode = FrameRangeDialog::Range;
        d.first = "3";
        // The dialog fields are 1-based, so frames 2 to 3 are indices 1 and 2. Record 0 is the
        // dialog and record 1 the confirmation question.
        d.last = "2";  // reversed: frames 2 to 3
        return true;
    });
    prompter.answer(Answer::Yes);
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Cleared);
    EXPECT_EQ(title, "Clear");
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(first(1), 0);
    EXPECT_EQ(first(2), 0);
    EXPECT_EQ(first(3), 5);
    EXPECT_EQ(doc.undo.undoCount, -1);
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[1].caption, "Confirmation Required");
    EXPECT_EQ(prompter.records[1].text, "Are you sure? (no UNDO available for this many frames!)");
    EXPECT_TRUE(doc.isModified());
}

TEST_F(ClearFixture, NoToTheQuestionShowsTheDialogAgainAndCancelEnds) {
    addFrames(doc, 2, 8, 2, 2);
    prompter.onDialog<FrameRangeDialog>([](FrameRangeDialog& d) {
        d.mode = FrameRangeDialog::AllFrames;
        return true;
    });
    prompter.answer(Answer::No);
    prompter.cancelDialog();
    // The records are the dialog, the question answered No, then the dialog again, which is
    // cancelled. Nothing is cleared and the cleared hook never runs.
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Cancelled);
    ASSERT_EQ(prompter.records.size(), 3u);
    EXPECT_EQ(prompter.records[2].kind, "dialog");
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(first(1), 5);
    EXPECT_EQ(hooks.clears, 0);
}

TEST_F(ClearFixture, ABatchDocumentAsksAboutImages) {
    addFrames(doc, 2, 8, 2, 2);
    doc.isBatch = true;
    std::string current;
    prompter.onDialog<FrameRangeDialog>([&](FrameRangeDialog& d) {
        current = d.currentText();
        return false;
    });
    // A dialog that returns false cancels the clear.
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Cancelled);
    EXPECT_EQ(current, "Current image only");
}

TEST_F(ClearFixture, CurrentFrameOnlyFromTheDialogIsUndoable) {
    addFrames(doc, 2, 8, 2, 2);
    doc.currentFrame = 1;
    // Accepting without changes keeps the default mode, so only frame 1 is cleared and it stays
    // undoable.
    prompter.acceptDialog();  // mode stays "Current frame only"
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Cleared);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(first(1), 0);
    EXPECT_EQ(doc.undo.undoCount, 0);
}

TEST_F(ClearFixture, AnUnloadedAviFrameRefusesTheWholeRange) {
    addFrames(doc, 3, 8, 2, 2);
    hooks.unloaded = {2};
    prompter.onDialog<FrameRangeDialog>([](FrameRangeDialog& d) {
        d.mode = FrameRangeDialog::AllFrames;
        return true;
    });
    prompter.answer(Answer::Yes);
    // Frame 2 alone is unloaded, yet frames 0 and 1 are also left untouched. The dialog and
    // question are not among messages(), which holds only the AVI warning.
    EXPECT_EQ(clear(ClearSource::ToolBar), ClearResult::Refused);
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "AVI Colour Depth");
    EXPECT_NE(messages[0].text.find("to clear AVI frames"), std::string::npos);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first(i), 5);
    // Range 0..7 runs past the three frames, and clearFrames refuses it directly.
    EXPECT_EQ(clearFrames(doc, {0, 7}, false, nullptr, prompter, hooks), ClearResult::Refused);  // missing frames
}

TEST_F(ClearFixture, ALayeredFrameClearsItsFirstLayerAndUndoRestoresIt) {
    addFrames(doc, 1, 24, 2, 2);
    AnimFrame& f = *doc.frames[0];
    f.layers.resize(2);
    for (auto& l : f.layers) ASSERT_TRUE(l.image.Create(24, 2, 2));
    f.currentLayer = 1;
    doc.background = 1;
    doc.trueColourTable[1] = makeColour(0, 0, 0);
    // Layer 0 is cleared even though the current layer is 1. Both layers start at 255, and the
    // black background writes 0. leaveComposite and composeLayers each run once around the change.
    EXPECT_EQ(clear(ClearSource::Menu), ClearResult::Cleared);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 0);
    EXPECT_EQ(f.layers[1].image.Row(0)[0], 255);
    EXPECT_EQ(hooks.leaves, 1);
    EXPECT_EQ(hooks.composes, 1);
    EXPECT_EQ(undoStep(doc, prompter, undoHooks), UndoResult::Exchanged);
    EXPECT_EQ(f.layers[0].image.Row(0)[0], 255);
}

TEST(FrameRangeDialogValues, LimitsWhileTypingAndBatchTexts) {
    // The defaults are first "1", last equal to the frame count, and current-frame mode with the
    // range fields disabled.
    FrameRangeDialog d("Clear", 12, false);
    EXPECT_EQ(d.first, "1");
    EXPECT_EQ(d.last, "12");
    EXPECT_EQ(d.mode, FrameRangeDialog::CurrentFrame);
    EXPECT_FALSE(d.rangeFieldsEnabled());
    struct Case {
        const char* typed;
        std::optional<std::string> replacement;
    };
    for (const Case& c : {Case{"5", std::nullopt}, Case{"12", std::nullopt}, Case{"13", "12"}, Case{"999", "12"},
                          Case{"0", "1"}, Case{"-3", "1"}, Case{"", std::nullopt}}) {
        // Typed text outside 1..12 is replaced by the nearer limit. Text inside the range, or
        // empty text, gets nullopt, meaning it is left as typed.
        EXPECT_EQ(d.limitWhileTyping(c.typed), c.replacement) << '"' << c.typed << '"';
    }
    EXPECT_EQ(d.currentText(), "Current frame only");
    EXPECT_EQ(d.rangeText(), "Range of frames:");
    EXPECT_EQ(d.allText(), "All frames");
    FrameRangeDialog b("Resize", 3, true);
    EXPECT_EQ(b.currentText(), "Current image only");
    EXPECT_EQ(b.rangeText(), "Range of images:");
    EXPECT_EQ(b.allText(), "All images");
}

TEST(FrameRangeDialogValues, RangesAreSwappedAndAllFramesCoverTheDocument) {
    ScriptedPrompter prompter;
    FrameRangeDialog d("Flip Horizontally", 9, false);
    prompter.onDialog<FrameRangeDialog>([](FrameRangeDialog& dlg) {
        dlg.mode = FrameRangeDialog::Range;
        dlg.first = "7";
        dlg.last = "3";
        return true;
    });
    prompter.answer(Answer::Yes);
    // askFrameRange turns the 1-based text into 0-based indices and orders them, so 7 and 3 become
    // 2..6. All frames on nine frames gives 0..8.
    auto choice = askFrameRange(prompter, d);
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->currentOnly);
    EXPECT_EQ(choice->range.first, 2);
    EXPECT_EQ(choice->range.last, 6);

    prompter.onDialog<FrameRangeDialog>([](FrameRangeDialog& dlg) {
        dlg.mode = FrameRangeDialog::AllFrames;
        return true;
    });
    prompter.answer(Answer::Yes);
    choice = askFrameRange(prompter, d);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->range.first, 0);
    EXPECT_EQ(choice->range.last, 8);
}
