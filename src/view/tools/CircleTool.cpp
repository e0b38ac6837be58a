// Unfilled and Filled Circle: drag from the centre outwards (a circle while
// circle mode is 0, else an ellipse); the release draws the outline point
// by point with the brush, or fills the ellipse with plain pixels.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits circleTraits(bool filled) {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.rubberBand = t.guardsActivation = true;
    t.undo = UndoAt::Up;
    t.preview = !filled;
    t.cursor = filled ? ToolCursorSet{131} : ToolCursorSet{131, 0, 150};
    t.prompt = filled ? "Draw a filled circle or ellipse. Right click for circle options"
                      : "Draw a circle or ellipse with the brush. Right click for circle options";
    return t;
}

class CircleTool final : public Tool {
public:
    explicit CircleTool(bool filled)
        : Tool(filled ? ToolId::FilledCircle : ToolId::UnfilledCircle, circleTraits(filled)), filled_(filled) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        context.engine().previewOff();
        eraseBand(*this, [&] { drawEllipseBand(context, rect); });
        rect = toToolRect(ellipseDrag(press, p, context.settings().circleMode == 0));
        drawEllipseBand(context, rect);
    }

    void up(ToolContext& context, Point) override {
        // A click without a drag leaves no ellipse and draws nothing.
        if (rect.empty()) return;
        const ShapeRect r = toShapeRect(rect);
        const int colour = context.buttonColour();
        if (filled_) {
            for (const ShapeSegment& s : filledEllipse(r)) drawSegment(context, s, colour, false);
        } else {
            for (const ShapePoint& p : ellipseOutline(r)) context.segment(p, p, colour, true);
        }
    }

private:
    bool filled_;
};

}  // namespace

std::unique_ptr<Tool> makeUnfilledCircleTool() { return std::make_unique<CircleTool>(false); }
std::unique_ptr<Tool> makeFilledCircleTool() { return std::make_unique<CircleTool>(true); }

}  // namespace pixmara
