#pragma once
// Paints on a document without a display: mouse events go through the real
// PainterState dispatch, and the pixels come back for checking. The harness
// plays the edit view (origin 0, zoom 1, so window points are image
// points), the undo recorder and the tool commands, and records what they
// were asked to do.

#include <cstdint>
#include <memory>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "view/PainterState.h"

namespace pixmara::test {

class PaintHarness : public ViewLink, public UndoRecorder, public ToolCommands {
public:
    // depth 1, 4 or 8: a palette image (held in 8 bits) with 2, 16 or 256
    // colours; 24: true colour. The image starts white (index 0).
    explicit PaintHarness(int depth = 24, int width = 64, int height = 64);

    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;
    platform::ScriptedPrompter prompter;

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
    int undoSteps = 0;
    int invalidations = 0;
    std::vector<ToolId> oneShots;
    int brushSelectorShown = 0;
    int colourStencilShown = 0;
    Point cursorScreenPos;
    Point lastCursorMove{-1, -1};
    int clientW = 200, clientH = 200;

    // ViewLink
    void invalidate() override { ++invalidations; }
    void setOrigin(int x, int y) override;
    Point cursorWindow() const override { return cursorWindow_; }
    Point cursorScreen() const override { return cursorScreenPos; }
    void moveCursorToWindow(Point p) override { lastCursorMove = p; }
    int clientWidth() const override { return clientW; }
    int clientHeight() const override { return clientH; }
    // UndoRecorder
    void record(CAnimDoc&, AnimFrame&, COXDIB&) override { ++undoSteps; }
    // ToolCommands
    void runOneShot(ToolId id) override { oneShots.push_back(id); }
    void showBrushSelector(bool) override { ++brushSelectorShown; }
    void showColourStencil() override { ++colourStencilShown; }

private:
    Point cursorWindow_;
};

}  // namespace pixmara::test
