// Handle Image: dragging moves the image inside the view.

#include <algorithm>

#include "view/PainterState.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

class HandleImageTool final : public Tool {
public:
    HandleImageTool() : Tool(ToolId::HandleImage) {}

    void down(PainterState& state, Point) override {
        savedOrigin = {state.originX, state.originY};
        savedCursor = state.view ? state.view->cursorScreen() : Point{};
    }

    void drag(PainterState& state, Point) override {
        if (!state.view) return;
        const COXDIB* image = state.editedImage();
        if (!image) return;
        const Point cursor = state.view->cursorScreen();
        // clientWidth - W * zoom <= origin <= 0; an image narrower than the
        // window stays at 0.
        auto clampAxis = [&](int v, int client, int size) {
            const int low = int(client - size * state.zoom);
            return std::min(std::max(v, low), 0);
        };
        state.originX = clampAxis(savedOrigin.x + cursor.x - savedCursor.x, state.view->clientWidth(), image->Width());
        state.originY =
            clampAxis(savedOrigin.y + cursor.y - savedCursor.y, state.view->clientHeight(), image->Height());
        state.view->setOrigin(state.originX, state.originY);
        state.view->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeHandleImageTool() { return std::make_unique<HandleImageTool>(); }

}  // namespace pixmara
