// Spray: every drag event, and every tick on which the cursor stands still
// with a button held, puts one burst of brush stamps around the cursor in
// the button's colour. The dispatch runs drags through the symmetry
// multiplexer; the still ticks go through it here.

#include "view/shapes/Spray.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits sprayTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.guardsActivation = true;
    t.undo = UndoAt::Down;
    t.symmetry = true;
    t.effectStamps = false;
    t.cursor = {135, 294};
    t.prompt = "Spray paint onto the image. Right click for spray size and density";
    return t;
}

class SprayTool final : public Tool {
public:
    SprayTool() : Tool(ToolId::Spray, sprayTraits()) {}

    void drag(ToolContext& context, Point p) override {
        if (!(buttons & (kLeftButton | kRightButton))) return;
        const int colour = context.buttonColour();
        const ToolSettings& s = context.settings();
        for (const ShapePoint& q : sprayBurst(context.random(), p, s.spraySize, s.sprayDensity))
            context.segment(q, q, colour, true);
        last = p;
    }

    void still(ToolContext& context, Point p) override {
        if (!(buttons & kAnyButton)) return;  // the button is up: nothing to spray
        if (context.settings().symmetryOn)
            context.runSymmetry(p, SymmetryEvent::Drag);
        else
            drag(context, p);
    }
};

}  // namespace

std::unique_ptr<Tool> makeSprayTool() { return std::make_unique<SprayTool>(); }

}  // namespace pixmara
