// Red Eye Filter: drag a rectangle over the eyes (a square while square
// mode is 0); the release reduces red eye inside it. The press records one
// undo step and the release another, so one use leaves two steps holding
// the same picture.

#include "process/RedEye.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

namespace {

ToolTraits redEyeTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.rubberBand = true;
    t.undo = UndoAt::Down;
    t.cursor = {288};
    t.prompt = "Remove red eye from a part of the image. Right click for red eye settings";
    return t;
}

class RedEyeTool final : public Tool {
public:
    RedEyeTool() : Tool(ToolId::RedEye, redEyeTraits()) {}

    void down(ToolContext&, Point) override { rect.clear(); }

    void drag(ToolContext& context, Point p) override {
        eraseBand(*this, [&] { drawRectangleBand(context, rect); });
        rect = toToolRect(rectangleDrag(press, p, context.settings().squareMode == 0));
        drawRectangleBand(context, rect);
    }

    void up(ToolContext& context, Point) override {
        // The band comes off first so the filter reads the picture itself.
        context.engine().endRubberBand();
        for (unsigned button : {kLeftButton, kRightButton})
            if (buttons & button) removeRedEye(context);
        rect.clear();
    }

private:
    void removeRedEye(ToolContext& context) {
        context.recordUndo();
        COXDIB* image = context.editedImage();
        if (!image) return;
        // A click leaves no rectangle: its corners are far off the image and
        // clip to nothing.
        const RedEyeSettings settings{context.settings().redEyeSaturation, context.settings().redEyeColourRange};
        reduceRedEye(*image, rect.left, rect.top, rect.right, rect.bottom, settings);
        context.engine().changedAll();
        if (context.view()) context.view()->invalidate();
    }
};

}  // namespace

std::unique_ptr<Tool> makeRedEyeTool() { return std::make_unique<RedEyeTool>(); }

}  // namespace pixmara
