// Unfilled and Filled Circle: drag from the centre outwards (a circle while
// circle mode is 0, else an ellipse); the release draws the outline point
// by point with the brush, or fills the ellipse with plain pixels.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class CircleTool final : public Tool {
public:
    explicit CircleTool(bool filled) : Tool(filled ? ToolId::FilledCircle : ToolId::UnfilledCircle), filled_(filled) {}

    void down(PainterState&, Point) override { rect.clear(); }

    void drag(PainterState& state, Point p) override {
        state.previewOff();
        eraseBand(*this, [&] { drawEllipseBand(state, rect); });
        rect = toToolRect(ellipseDrag(press, p, state.circleMode == 0));
        drawEllipseBand(state, rect);
        if (state.view) state.view->invalidate();
    }

    void up(PainterState& state, Point) override {
        // A click without a drag leaves no ellipse and draws nothing.
        if (rect.empty()) return;
        const ShapeRect r = toShapeRect(rect);
        const int colour = toolColour(*this, state);
        if (filled_) {
            for (const ShapeSegment& s : filledEllipse(r)) drawSegment(state, s, colour, false);
        } else {
            for (const ShapePoint& p : ellipseOutline(r)) state.strokeSegment(p, p, colour, true);
        }
        if (state.view) state.view->invalidate();
    }

private:
    bool filled_;
};

}  // namespace

std::unique_ptr<Tool> makeUnfilledCircleTool() { return std::make_unique<CircleTool>(false); }
std::unique_ptr<Tool> makeFilledCircleTool() { return std::make_unique<CircleTool>(true); }

}  // namespace pixmara
