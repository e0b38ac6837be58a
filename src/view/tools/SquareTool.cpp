// Unfilled and Filled Square: drag a rectangle from the press point (a
// square while square mode is 0); the release draws its outline with the
// brush, or fills it with plain pixels.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class SquareTool final : public Tool {
public:
    explicit SquareTool(bool filled) : Tool(filled ? ToolId::FilledSquare : ToolId::UnfilledSquare), filled_(filled) {}

    void down(PainterState&, Point) override { rect.clear(); }

    void drag(PainterState& state, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(state, rect); });
        rect = toToolRect(rectangleDrag(press, p, state.squareMode == 0));
        drawRectangleBand(state, rect);
        if (state.view) state.view->invalidate();
    }

    void up(PainterState& state, Point) override {
        // A click without a drag leaves no rectangle and draws nothing.
        if (rect.empty()) return;
        const ShapeRect r = toShapeRect(rect);
        const int colour = toolColour(*this, state);
        if (filled_) {
            for (const ShapeSegment& s : filledRectangle(r)) drawSegment(state, s, colour, false);
        } else {
            for (const ShapeSegment& s : rectangleOutline(r)) drawSegment(state, s, colour, true);
        }
        if (state.view) state.view->invalidate();
    }

private:
    bool filled_;
};

}  // namespace

std::unique_ptr<Tool> makeUnfilledSquareTool() { return std::make_unique<SquareTool>(false); }
std::unique_ptr<Tool> makeFilledSquareTool() { return std::make_unique<SquareTool>(true); }

}  // namespace pixmara
