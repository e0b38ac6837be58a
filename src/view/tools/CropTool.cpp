// Crop: drag a free rectangle (it may reach beyond the image); the release
// crops the frame to it, enlarging the image where the rectangle lies
// outside. A click without a drag does nothing.

#include "view/shapes/Crop.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class CropTool final : public Tool {
public:
    CropTool() : Tool(ToolId::Crop) {}

    void down(PainterState&, Point) override { rect.clear(); }

    void drag(PainterState& state, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(state, rect); });
        rect = toToolRect(rectangleDrag(press, p, false));
        drawRectangleBand(state, rect);
        if (state.view) state.view->invalidate();
    }

    void up(PainterState& state, Point) override {
        const CropToolResult result = applyCropTool(*state.doc, *state.frame, toShapeRect(rect));
        state.rubberBand.release();
        // The image under the brush preview is another one now.
        PreviewBacking& preview = state.activeBrush().preview;
        preview.dirty = true;
        preview.drawn = false;
        rect.clear();
        if (result != CropToolResult::Cropped) return;
        if (state.commands) state.commands->clampFrame();
        if (state.view) state.view->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeCropTool() { return std::make_unique<CropTool>(); }

}  // namespace pixmara
