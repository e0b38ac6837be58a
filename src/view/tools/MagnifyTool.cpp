// Magnify: a left click zooms in at the point, a right click zooms out, a
// left drag zooms so the dragged rectangle fills the view. The view does
// the zooming; the tool draws the rectangle while it is dragged.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits magnifyTraits() {
    ToolTraits t;
    t.rubberBand = true;
    t.cursor = {133};
    t.prompt = "Magnify the image: click to zoom in, right click to zoom out. Right click for magnification options";
    return t;
}

class MagnifyTool final : public Tool {
public:
    MagnifyTool() : Tool(ToolId::Magnify, magnifyTraits()) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        if (!(buttons & kLeftButton)) return;
        eraseBand(*this, [&] { drawRectangleBand(context, rect); });
        rect = toToolRect(rectangleDrag(press, p, false));
        drawRectangleBand(context, rect);
    }

    void up(ToolContext& context, Point p) override {
        const bool left = (buttons & kLeftButton) != 0;
        const ToolRect dragged = rect;
        if (!dragged.empty()) context.engine().endRubberBand();
        rect.clear();
        ViewLink* view = context.view();
        if (!view) return;
        // The dragged rectangle runs from the press to the release point, the
        // far edges exclusive; one of zero width or height counts as a click.
        const int width = dragged.empty() ? 0 : dragged.right - 1 - dragged.left;
        const int height = dragged.empty() ? 0 : dragged.bottom - 1 - dragged.top;
        if (left && width > 0 && height > 0)
            view->magnify(press, left, ToolRect{dragged.left, dragged.top, dragged.left + width, dragged.top + height});
        else
            view->magnify(p, left, std::nullopt);
    }
};

}  // namespace

std::unique_ptr<Tool> makeMagnifyTool() { return std::make_unique<MagnifyTool>(); }

}  // namespace pixmara
