// Handle Image: dragging moves the image inside the view by the distance
// the cursor moved on the screen.

#include <algorithm>

#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

ToolTraits handleImageTraits() {
    ToolTraits t;
    t.cursor = {144};
    t.prompt = "Drag the image around inside its window";
    return t;
}

class HandleImageTool final : public Tool {
public:
    HandleImageTool() : Tool(ToolId::HandleImage, handleImageTraits()) {}

    void down(ToolContext& context, Point) override {
        ViewLink* view = context.view();
        if (!view) return;
        savedOrigin = {view->viewport().originX, view->viewport().originY};
        savedCursor = view->cursorScreen();
    }

    void drag(ToolContext& context, Point) override {
        ViewLink* view = context.view();
        const COXDIB* image = context.editedImage();
        if (!view || !image) return;
        const Point cursor = view->cursorScreen();
        const double zoom = view->viewport().zoom;
        // clientWidth - W * zoom <= origin <= 0; an image narrower than the
        // window stays at 0.
        auto clampAxis = [zoom](int v, int client, int size) {
            const int low = truncToInt(client - size * zoom);
            return std::min(std::max(v, low), 0);
        };
        view->setOrigin(clampAxis(savedOrigin.x + cursor.x - savedCursor.x, view->clientWidth(), image->Width()),
                        clampAxis(savedOrigin.y + cursor.y - savedCursor.y, view->clientHeight(), image->Height()));
    }
};

}  // namespace

std::unique_ptr<Tool> makeHandleImageTool() { return std::make_unique<HandleImageTool>(); }

}  // namespace pixmara
