// Paint: strokes of brush stamps, left button in the foreground colour,
// right button in the background colour.

#include "image/CAnimDoc.h"
#include "view/PainterState.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

class PaintTool final : public Tool {
public:
    PaintTool() : Tool(ToolId::Paint) {}

    void down(PainterState& state, Point p) override {
        if (state.symmetryOn) {
            state.runSymmetry(*this, p, SymmetryEvent::Drag);
            return;
        }
        state.strokeSegment(p, p, colour(state), true);
        if (state.view) state.view->invalidate();
    }

    void drag(PainterState& state, Point p) override {
        state.strokeSegment(last, p, colour(state), true);
        last = p;
        if (state.view) state.view->invalidate();
        if (state.controlType == 0) advance(state);
    }

    void up(PainterState& state, Point) override {
        if (state.controlType == 1) advance(state);
    }

private:
    int colour(const PainterState& state) const {
        return (buttons & kRightButton) ? state.doc->background : state.doc->foreground;
    }
    static void advance(PainterState& state) {
        const bool trueColour = state.editingTrueColour();
        if (state.animator)
            state.animator->advance(state.brush, trueColour);
        else
            state.brush.advanceFrame(trueColour);
    }
};

}  // namespace

std::unique_ptr<Tool> makePaintTool() { return std::make_unique<PaintTool>(); }

}  // namespace pixmara
