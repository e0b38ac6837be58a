// Spray: every drag event, and every tick on which the cursor stands still
// with a button held, puts one burst of brush stamps around the cursor in
// the button's colour. The dispatch runs drags through the symmetry
// multiplexer; the still ticks go through it here.

#include "view/shapes/Spray.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class SprayTool final : public Tool {
public:
    SprayTool() : Tool(ToolId::Spray) {}

    void drag(PainterState& state, Point p) override {
        if (!(buttons & (kLeftButton | kRightButton))) return;
        const int colour = toolColour(*this, state);
        for (const ShapePoint& q : sprayBurst(state.randomSource(), p, state.spraySize, state.sprayDensity))
            state.strokeSegment(q, q, colour, true);
        last = p;
        if (state.view) state.view->invalidate();
    }

    void still(PainterState& state, Point p) override {
        if (!(buttons & kAnyButton)) return;  // the button is up: nothing to spray
        if (state.symmetryOn)
            state.runSymmetry(*this, p, SymmetryEvent::Drag);
        else
            drag(state, p);
    }
};

}  // namespace

std::unique_ptr<Tool> makeSprayTool() { return std::make_unique<SprayTool>(); }

}  // namespace pixmara
