// Undo steps of painting strokes keep only the tiles a stroke changes. Two
// copies of the same document get the same random strokes, whole-image
// commands, resizes, layer switches, Undo and Redo: one records its strokes
// as changed areas (the program's recorder), the other as whole copies
// (the oracle). After every operation both must hold the same bytes in
// every image, the same frame size and depth, and the same ring counters.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "platform/ScriptedPrompter.h"
#include "support/NullViewLink.h"
#include "view/PainterState.h"
#include "view/undo/DocumentUndoRecorder.h"

using namespace pixmara;
using namespace pixmara::test;

namespace {

// Strokes recorded as whole copies, the way every step used to be kept.
class WholeCopyRecorder final : public UndoRecorder {
public:
    void record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) override { recordUndoStep(doc, &frame, image); }
    void recordUnchanged(CAnimDoc& doc, AnimFrame& frame) override { recordUnchangedUndoStep(doc, &frame); }
};

struct PreviewOff final : UndoHooks {
    explicit PreviewOff(PainterState& p) : painter(p) {}
    void takePreviewOff() override { painter.previewOff(); }
    void exchanged(CAnimDoc&, const UndoExchange&) override { painter.engine.forgetPreviews(); }
    PainterState& painter;
};

enum class Kind { TrueColour, Palette, Layered };

struct World {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    NullViewLink view;
    PainterState painter;
    platform::ScriptedPrompter prompter;
    PreviewOff hooks{painter};

    World(Kind kind, UndoRecorder& recorder) {
        frame = doc.CreateFrames(1);
        const int w = 150, h = 110;
        frame->image.Create(kind == Kind::Palette ? 8 : 24, w, h);
        frame->depth = kind == Kind::Palette ? 8 : 24;
        frame->width = w;
        frame->height = h;
        if (kind == Kind::Layered) {
            for (int i = 0; i < 3; ++i) {
                Layer layer;
                layer.image.Create(24, w, h);
                frame->layers.push_back(std::move(layer));
            }
            frame->currentLayer = 0;
        }
        view.clientW = view.clientH = 400;
        painter.undoRecorder = &recorder;
        painter.bind(&doc, frame, &view);
        painter.chooseTool(ToolId::Paint);
    }

    void rebind() { painter.bind(&doc, frame, &view); }
};

// Both worlds get each operation in turn from the same numbers.
class Lockstep {
public:
    Lockstep(Kind kind, uint32_t seed) : kind_(kind), rng_(seed), changed_(kind, documentUndoRecorder()), whole_(kind, oracle_) {}

    void run(int operations) {
        for (int i = 0; i < operations; ++i) {
            const int op = pick(100);
            const uint32_t seed = rng_();
            if (op < 45) {
                both([&](World& w) { stroke(w, seed); });
                const UndoStep& last = changed_.doc.undo.slot(changed_.doc.undo.undoPos);
                if (last.changedAreas) ++changedAreaSteps_;
            }
            else if (op < 55) both([&](World& w) { invertCommand(w); });
            else if (op < 60 && kind_ != Kind::Layered) both([&](World& w) { resizeCommand(w, seed); });
            else if (op < 65 && kind_ == Kind::Layered) both([&](World& w) { switchLayer(w, seed); });
            else if (op < 85) compareResults(undoStep(changed_.doc, changed_.prompter, changed_.hooks),
                                             undoStep(whole_.doc, whole_.prompter, whole_.hooks));
            else compareResults(redoStep(changed_.doc, changed_.prompter, changed_.hooks),
                                redoStep(whole_.doc, whole_.prompter, whole_.hooks));
            both([&](World& w) { hover(w, seed); });
            ASSERT_NO_FATAL_FAILURE(compare(i));
        }
    }

    World& changed() { return changed_; }
    int exchanges() const { return exchanges_; }
    int changedAreaSteps() const { return changedAreaSteps_; }

private:
    int pick(int n) { return int(rng_() % uint32_t(n)); }

    template <class F>
    void both(F f) {
        f(changed_);
        f(whole_);
    }

    static void stroke(World& w, uint32_t seed) {
        std::mt19937 r(seed);
        auto any = [&r](int n) { return int(r() % uint32_t(n)); };
        const ToolId tools[] = {ToolId::Paint, ToolId::Paint, ToolId::Spray, ToolId::FilledSquare, ToolId::UnfilledCircle};
        w.painter.chooseTool(tools[any(5)]);
        const int shapes[] = {1037, 1031, 1300};
        w.painter.chooseShape(shapes[any(3)]);
        w.painter.settings.brushEffectsOn = any(4) == 0;
        w.painter.settings.effects.fxType = any(2) ? kFxTransparency : kFxSmooth;
        w.doc.foreground = uint8_t(1 + any(200));
        w.painter.coloursChanged();
        const unsigned button = any(5) == 0 ? kRightButton : kLeftButton;
        int x = any(190) - 20, y = any(150) - 20;
        w.painter.tools.down(button, x, y);
        for (int i = 0, n = 1 + any(6); i < n; ++i) {
            x = any(190) - 20, y = any(150) - 20;
            w.painter.tools.move(button, x, y);
        }
        w.painter.tools.up(0, x, y);
        w.painter.chooseTool(ToolId::Paint);
    }

    // A whole-image command: a step of the edited image, then every byte changes.
    static void invertCommand(World& w) {
        w.painter.previewOff();
        COXDIB& image = w.frame->editedImage();
        recordUndoStep(w.doc, w.frame, image);
        uint8_t* bits = image.GetBits();
        for (int64_t i = 0; i < image.ImageSize(); ++i) bits[i] = uint8_t(~bits[i]);
    }

    // A command that changes the picture's size (strokes recorded before it
    // must come back at their own size).
    static void resizeCommand(World& w, uint32_t seed) {
        w.painter.previewOff();
        recordUndoStep(w.doc, w.frame, w.frame->image);
        const int nw = 60 + int(seed % 120), nh = 50 + int((seed >> 8) % 90);
        w.frame->image.ResizeTo(nw, nh);
        w.frame->width = nw;
        w.frame->height = nh;
        w.painter.engine.forgetPreviews();
        w.rebind();
    }

    static void switchLayer(World& w, uint32_t seed) {
        w.painter.previewOff();
        w.frame->currentLayer = int(seed % 3);
        w.rebind();
    }

    static void hover(World& w, uint32_t seed) {
        w.rebind();
        w.painter.tools.move(0, int(seed % 160), int((seed >> 10) % 120));
    }

    void compareResults(UndoResult a, UndoResult b) {
        EXPECT_EQ(int(a), int(b));
        if (a == UndoResult::Exchanged) ++exchanges_;
    }

    void compare(int op) {
        // The brush preview is not part of the picture.
        changed_.painter.previewOff();
        whole_.painter.previewOff();
        const AnimFrame& a = *changed_.frame;
        const AnimFrame& b = *whole_.frame;
        ASSERT_EQ(a.width, b.width) << "operation " << op;
        ASSERT_EQ(a.height, b.height) << "operation " << op;
        ASSERT_EQ(a.depth, b.depth) << "operation " << op;
        ASSERT_EQ(changed_.doc.undo.undoCount, whole_.doc.undo.undoCount) << "operation " << op;
        ASSERT_EQ(changed_.doc.undo.undoPos, whole_.doc.undo.undoPos) << "operation " << op;
        auto same = [op](const COXDIB& x, const COXDIB& y, const char* what) {
            const auto bx = x.PackedDib(), by = y.PackedDib();
            ASSERT_EQ(bx.size(), by.size()) << what << " operation " << op;
            ASSERT_EQ(0, std::memcmp(bx.data(), by.data(), bx.size())) << what << " operation " << op;
            ASSERT_EQ(x.flags, y.flags) << what << " operation " << op;
        };
        ASSERT_NO_FATAL_FAILURE(same(a.image, b.image, "main image"));
        ASSERT_EQ(a.layers.size(), b.layers.size());
        for (size_t i = 0; i < a.layers.size(); ++i) ASSERT_NO_FATAL_FAILURE(same(a.layers[i].image, b.layers[i].image, "layer"));
    }

    Kind kind_;
    int exchanges_ = 0, changedAreaSteps_ = 0;
    std::mt19937 rng_;
    WholeCopyRecorder oracle_;
    World changed_;
    World whole_;
};

}  // namespace

TEST(ChangedAreaUndo, RandomStrokesCommandsUndoAndRedoMatchWholeCopies) {
    const Kind kinds[] = {Kind::TrueColour, Kind::Palette, Kind::Layered};
    for (Kind kind : kinds)
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " seed " << seed);
            Lockstep lockstep(kind, seed * 2654435761u);
            ASSERT_NO_FATAL_FAILURE(lockstep.run(60));
            // The run really went through steps of changed areas and exchanges.
            EXPECT_GT(lockstep.changedAreaSteps(), 5);
            EXPECT_GT(lockstep.exchanges(), 5);
        }
}

TEST(ChangedAreaUndo, AStrokeKeepsOnlyWhatItChanged) {
    // A 200-pixel stroke with the 31-pixel brush on a 2000 x 2000 picture:
    // a whole copy would be 12 MB.
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    frame->image.Create(24, 2000, 2000);
    frame->depth = 24;
    frame->width = frame->height = 2000;
    NullViewLink view;
    PainterState painter;
    painter.undoRecorder = &documentUndoRecorder();
    painter.bind(&doc, frame, &view);
    painter.chooseTool(ToolId::Paint);
    painter.chooseShape(1037);
    const COXDIB before = frame->image;
    painter.tools.down(kLeftButton, 900, 1000);
    painter.tools.move(kLeftButton, 1100, 1000);
    painter.tools.up(0, 1100, 1000);
    const UndoStep& step = doc.undo.slot(doc.undo.undoPos);
    ASSERT_TRUE(step.changedAreas);
    EXPECT_TRUE(step.copy.IsEmpty());
    // 232 x 32 pixels touch at most 5 x 2 tiles of 64; with the tile index
    // the step stays far below a whole copy.
    EXPECT_LE(step.tiles.tilesKept(), 10);
    EXPECT_LT(doc.undo.bytesHeld(), size_t(1) << 20);
    // And it still undoes the stroke exactly.
    platform::ScriptedPrompter prompter;
    UndoHooks hooks;
    ASSERT_EQ(UndoResult::Exchanged, undoStep(doc, prompter, hooks));
    EXPECT_EQ(0, std::memcmp(before.GetBits(), frame->image.GetBits(), size_t(before.ImageSize())));
}

TEST(ChangedAreaUndo, WholeImageStepsStayWholeCopies) {
    CAnimDoc doc;
    AnimFrame* frame = doc.CreateFrames(1);
    frame->image.Create(24, 80, 60);
    frame->depth = 24;
    frame->width = 80;
    frame->height = 60;
    ASSERT_TRUE(recordUndoStep(doc, frame));
    const UndoStep& step = doc.undo.slot(doc.undo.undoPos);
    EXPECT_FALSE(step.changedAreas);
    EXPECT_EQ(step.copy.Width(), 80);
    // Captures meant for a stroke's step do not reach a whole copy.
    captureUndoArea(doc, frame->image, 0, 0, 10, 10);
    EXPECT_TRUE(step.tiles.empty());
}
