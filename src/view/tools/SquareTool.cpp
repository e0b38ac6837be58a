// Unfilled and Filled Square: drag a rectangle from the press point (a
// square while square mode is 0); the release draws its outline with the
// brush, or fills it with plain pixels.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits squareTraits(bool filled) {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.rubberBand = t.guardsActivation = true;
    t.undo = UndoAt::Up;
    t.preview = t.constrainWithBrush = !filled;
    t.cursor = filled ? ToolCursorSet{129} : ToolCursorSet{129, 0, 151};
    t.prompt = filled ? "Draw a filled square or rectangle. Right click for square options"
                      : "Draw a square or rectangle with the brush. Right click for square options";
    return t;
}

class SquareTool final : public Tool {
public:
    explicit SquareTool(bool filled)
        : Tool(filled ? ToolId::FilledSquare : ToolId::UnfilledSquare, squareTraits(filled)), filled_(filled) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(context, rect); });
        rect = toToolRect(rectangleDrag(press, p, context.settings().squareMode == 0));
        drawRectangleBand(context, rect);
    }

    void up(ToolContext& context, Point) override {
        // A click without a drag leaves no rectangle and draws nothing.
        if (rect.empty()) return;
        const ShapeRect r = toShapeRect(rect);
        const int colour = context.buttonColour();
        if (filled_) {
            for (const ShapeSegment& s : filledRectangle(r)) drawSegment(context, s, colour, false);
        } else {
            for (const ShapeSegment& s : rectangleOutline(r)) drawSegment(context, s, colour, true);
        }
    }

private:
    bool filled_;
};

}  // namespace

std::unique_ptr<Tool> makeUnfilledSquareTool() { return std::make_unique<SquareTool>(false); }
std::unique_ptr<Tool> makeFilledSquareTool() { return std::make_unique<SquareTool>(true); }

}  // namespace pixmara
