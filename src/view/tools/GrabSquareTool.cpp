// Grab Square Brush: drag a rectangle over the picture; the release grabs
// it, corners included, as the brush (the right button also cuts it out).

#include "view/tools/BrushGrabTools.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits grabSquareTraits() {
    ToolTraits t;
    t.rubberBand = true;
    t.cursor = {140};
    t.prompt = "Grab a brush from the image";
    return t;
}

class GrabSquareTool final : public Tool {
public:
    GrabSquareTool() : Tool(ToolId::GrabSquareBrush, grabSquareTraits()) {}

    void down(ToolContext& context, Point p) override {
        rect = toToolRect(rectangleDrag(p, p, false));
        drawRectangleBand(context, rect);
    }

    void drag(ToolContext& context, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(context, rect); });
        rect = toToolRect(rectangleDrag(press, p, false));
        drawRectangleBand(context, rect);
    }

    void up(ToolContext& context, Point p) override {
        rect.clear();
        context.grabBrush(press, p, nullptr);
    }
};

}  // namespace

std::unique_ptr<Tool> makeGrabSquareTool() { return std::make_unique<GrabSquareTool>(); }

void registerBrushGrabTools() {
    registerTool(ToolId::GrabSquareBrush, makeGrabSquareTool);
    registerTool(ToolId::GrabShapedBrush, makeGrabShapedTool);
}

}  // namespace pixmara
