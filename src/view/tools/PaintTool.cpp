// Paint: strokes of brush stamps, left button in the foreground colour,
// right button in the background colour.

#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

ToolTraits paintTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.guardsActivation = true;
    // The undo step is taken at the press, so a whole stroke undoes as one step.
    t.undo = UndoAt::Down;
    t.symmetry = t.preview = t.constrainWithBrush = true;
    t.cursor = {120, 293, 149, 295};
    t.prompt = "Paint onto the image. Right click for brush shape and size";
    return t;
}

class PaintTool final : public Tool {
public:
    PaintTool() : Tool(ToolId::Paint, paintTraits()) {}

    void down(ToolContext& context, Point p) override {
        // With symmetry on, the press goes to runSymmetry as a drag event instead of one stamp
        // here.
        if (context.settings().symmetryOn) {
            context.runSymmetry(p, SymmetryEvent::Drag);
            return;
        }
        context.segment(p, p, context.buttonColour(), true);
    }

    void drag(ToolContext& context, Point p) override {
        // Joining the last point to the cursor keeps fast moves gap-free; last becomes the next
        // start.
        context.segment(last, p, context.buttonColour(), true);
        last = p;
        // Control type 0 advances the brush after each drag step, type 1 once at the release.
        if (context.settings().controlType == 0) context.advanceBrush();
    }

    void up(ToolContext& context, Point) override {
        if (context.settings().controlType == 1) context.advanceBrush();
    }
};

}  // namespace

std::unique_ptr<Tool> makePaintTool() { return std::make_unique<PaintTool>(); }

}  // namespace pixmara
