// Crop: drag a free rectangle (it may reach beyond the image); the release
// crops the frame to it, enlarging the image where the rectangle lies
// outside. A click without a drag does nothing.

#include "view/shapes/Crop.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits cropTraits() {
    ToolTraits t;
    t.blockedWhilePlaying = t.rubberBand = true;
    t.cursor = {140};
    t.prompt = "Crop the image to a rectangle dragged over it";
    return t;
}

class CropTool final : public Tool {
public:
    CropTool() : Tool(ToolId::Crop, cropTraits()) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(context, rect); });
        rect = toToolRect(rectangleDrag(press, p, false));
        drawRectangleBand(context, rect);
    }

    void up(ToolContext& context, Point) override {
        const CropToolResult result = applyCropTool(context.doc(), context.frame(), toShapeRect(rect));
        context.engine().endRubberBand();
        // The image under the brush preview is another one now.
        context.engine().forgetPreviews();
        rect.clear();
        if (result != CropToolResult::Cropped) return;
        context.engine().changedAll();
        if (context.commands()) context.commands()->clampFrame();
        if (context.view()) context.view()->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeCropTool() { return std::make_unique<CropTool>(); }

}  // namespace pixmara
