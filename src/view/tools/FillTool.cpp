// Fill: the release floods the 4-connected region of the pixel's colour
// with the button's colour, in plain pixels.
//
// The undo step is recorded here rather than at the press: only now is it
// known whether the fill changes anything, and a fill that changes nothing
// (the pixel already has the colour, a protected colour with the stencil
// on, a point outside the image) still leaves a step, but one without a
// copy of the image.

#include "view/shapes/Fill.h"
#include "view/shapes/PlainPixels.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class FillTool final : public Tool {
public:
    FillTool() : Tool(ToolId::Fill) {}

    void up(PainterState& state, Point p) override {
        COXDIB* image = state.editedImage();
        if (!image) return;
        const auto colour = uint8_t(toolColour(*this, state));
        const uint32_t value = paintValue(*image, state.doc->trueColourTable, colour);
        const StencilFlags* stencil = state.stencilOn ? &state.doc->colourFlags : nullptr;
        const bool changes = fillWouldChange(*image, p.x, p.y, value, stencil);
        state.recordUndo(!changes);
        if (changes) floodFill(*image, p.x, p.y, value, stencil);
        state.activeBrush().preview.dirty = true;
        if (state.view) state.view->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeFillTool() { return std::make_unique<FillTool>(); }

}  // namespace pixmara
