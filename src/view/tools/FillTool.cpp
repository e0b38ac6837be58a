// Fill: the release floods the 4-connected region of the pixel's colour
// with the button's colour, in plain pixels.
//
// The undo step is recorded here rather than at the press: only now is it
// known whether the fill changes anything, and a fill that changes nothing
// (the pixel already has the colour, a protected colour with the stencil
// on, a point outside the image) still leaves a step, but one without a
// copy of the image.

#include "view/shapes/Fill.h"
#include "brush/Brush.h"
#include "view/shapes/PlainPixels.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits fillTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.guardsActivation = true;
    t.undo = UndoAt::Never;
    t.cursor = {134};
    t.prompt = "Fill an area of one colour with the colour";
    return t;
}

class FillTool final : public Tool {
public:
    FillTool() : Tool(ToolId::Fill, fillTraits()) {}

    void up(ToolContext& context, Point p) override {
        COXDIB* image = context.editedImage();
        if (!image) return;
        CAnimDoc& doc = context.doc();
        const auto colour = uint8_t(context.buttonColour());
        const uint32_t value = paintValue(*image, doc.trueColourTable, colour);
        const StencilFlags* stencil = context.settings().stencilOn ? &doc.colourFlags : nullptr;
        const bool changes = fillWouldChange(*image, p.x, p.y, value, stencil);
        context.recordUndo(!changes);
        if (changes) {
            floodFill(*image, p.x, p.y, value, stencil);
            context.engine().changedAll();
        }
        context.engine().activeBrush().preview.dirty = true;
    }
};

}  // namespace

std::unique_ptr<Tool> makeFillTool() { return std::make_unique<FillTool>(); }

}  // namespace pixmara
