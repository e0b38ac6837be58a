// Magnify: a left click zooms in at the point, a right click zooms out, a
// left drag zooms so the dragged rectangle fills the view. The view does
// the zooming; the tool draws the rectangle while it is dragged.

#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

class MagnifyTool final : public Tool {
public:
    MagnifyTool() : Tool(ToolId::Magnify) {}

    void down(PainterState&, Point) override { rect.clear(); }

    void drag(PainterState& state, Point p) override {
        if (!(buttons & kLeftButton)) return;
        eraseBand(*this, [&] { drawRectangleBand(state, rect); });
        rect = toToolRect(rectangleDrag(press, p, false));
        drawRectangleBand(state, rect);
        if (state.view) state.view->invalidate();
    }

    void up(PainterState& state, Point p) override {
        const bool left = (buttons & kLeftButton) != 0;
        const ToolRect dragged = rect;
        if (!dragged.empty()) {
            eraseBand(*this, [&] { drawRectangleBand(state, dragged); });
            state.rubberBand.release();
        }
        rect.clear();
        if (!state.view) return;
        // The dragged rectangle runs from the press to the release point, the
        // far edges exclusive; one of zero width or height counts as a click.
        const int width = dragged.empty() ? 0 : dragged.right - 1 - dragged.left;
        const int height = dragged.empty() ? 0 : dragged.bottom - 1 - dragged.top;
        if (left && width > 0 && height > 0)
            state.view->magnify(press, left, ToolRect{dragged.left, dragged.top, dragged.left + width, dragged.top + height});
        else
            state.view->magnify(p, left, std::nullopt);
        state.view->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeMagnifyTool() { return std::make_unique<MagnifyTool>(); }

}  // namespace pixmara
