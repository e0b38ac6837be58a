#pragma once
// Paints on a document without a display: mouse events go through the real
// PainterState dispatch, and the pixels come back for checking. The harness
// plays the edit view (origin 0, zoom 1 unless a test moves them, so window
// points are image points), the undo recorder, the tool commands and the
// observer of changes, and records what they were asked to do. Undo steps are recorded into the document's ring, and
// the one-shot tools run through the real EditCommands, wired as the
// program wires them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "view/EditCommands.h"
#include "view/PainterState.h"
#include "support/NullViewLink.h"

namespace pixmara::test {

class PaintHarness;

// The view's and tool windows' side of Undo, Redo and Clear: Show Frame
// shows (and binds) the document's current frame; the rest is counted.
struct HarnessEditHooks : EditHooks {
    explicit HarnessEditHooks(PaintHarness& harness) : h(harness) {}
    void showFrame(CAnimDoc& doc) override;
    void clampFrame(CAnimDoc&) override { ++clamps; }
    void exchanged(CAnimDoc&, const UndoExchange&) override { ++exchanges; }
    void cleared(CAnimDoc&) override { ++clears; }
    bool isUnloadedAviFrame(const AnimFrame& frame) override { return unloadedAviFrame == frame.index; }

    PaintHarness& h;
    int showFrames = 0, clamps = 0, exchanges = 0, clears = 0;
    int unloadedAviFrame = -1;
};

class PaintHarness : public NullViewLink, public UndoRecorder, public ToolCommands, public PaintObserver {
public:
    // depth 1, 4 or 8: a palette image (held in 8 bits) with 2, 16 or 256
    // colours; 24: true colour. The image starts white (index 0).
    explicit PaintHarness(int depth = 24, int width = 64, int height = 64);

    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;
    platform::ScriptedPrompter prompter;
    HarnessEditHooks editHooks{*this};
    EditCommands edit{state, prompter, editHooks};

    // ---- Frames. addFrames appends frames like the first one (blank,
    // index 0); show makes one the current, shown and painted frame.
    void addFrames(int n);
    void show(int index);

    // ---- Events (buttons and keys as in ButtonFlags).
    void down(int x, int y, unsigned buttons = kLeftButton, unsigned keys = 0);
    void moveTo(int x, int y, unsigned buttons = 0, unsigned keys = 0);
    void up(int x, int y, unsigned keys = 0);
    void click(int x, int y, unsigned buttons = kLeftButton);
    // down at the first point, moves through the rest, up at the last.
    void stroke(const std::vector<Point>& points, unsigned buttons = kLeftButton);

    // ---- Pixels of the edited image: a palette index, or a colour
    // reference (red in the low byte) for true colour.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t value);
    void fill(uint32_t value);
    // Points holding `value`.
    std::vector<Point> pointsWith(uint32_t value) const;
    int count(uint32_t value) const { return int(pointsWith(value).size()); }
    COXDIB& image() { return frame->editedImage(); }

    // Installs a grabbed brush in the set of the edited depth from rows of
    // values (indexes or colour references), handle at the centre.
    void installBrush(const std::vector<std::vector<uint32_t>>& rows);

    // ---- What the hosts were asked.
    int undoSteps = 0;       // steps recorded through the recorder
    int unchangedSteps = 0;  // of those, steps without a copy
    int invalidations = 0;
    std::vector<PixelRect> changedRects;  // one per event that changed pixels
    int toolChanges = 0;
    std::vector<ToolId> oneShots;
    int brushSelectorShown = 0;
    int colourStencilShown = 0;
    Point cursorScreenPos;
    Point lastCursorMove{-1, -1};
    bool mouseCaptured = false;
    int clampFrames = 0;

    // ViewLink
    void invalidate() override { ++invalidations; }
    Point cursorScreen() const override { return cursorScreenPos; }
    void moveCursorToWindow(Point p) override {
        lastCursorMove = p;
        cursor = p;
    }
    void setMouseCapture(bool captured) override { mouseCaptured = captured; }
    // PaintObserver
    void pixelsChanged(const PixelRect& r) override { changedRects.push_back(r); }
    void toolChanged() override { ++toolChanges; }
    struct MagnifyCall {
        Point at;
        bool left;
        std::optional<ToolRect> rectangle;
    };
    std::vector<MagnifyCall> magnifies;
    void magnify(Point at, bool left, std::optional<ToolRect> rectangle) override {
        magnifies.push_back({at, left, rectangle});
    }
    // UndoRecorder: counts, then records into the document's ring.
    void record(CAnimDoc& d, AnimFrame& f, COXDIB& image) override;
    void recordUnchanged(CAnimDoc& d, AnimFrame& f) override;
    // ToolCommands
    void runOneShot(ToolId id) override {
        oneShots.push_back(id);
        edit.runOneShot(id);
    }
    void clampFrame() override { ++clampFrames; }
    void showBrushSelector(bool) override { ++brushSelectorShown; }
    void showColourStencil() override { ++colourStencilShown; }
};

}  // namespace pixmara::test
