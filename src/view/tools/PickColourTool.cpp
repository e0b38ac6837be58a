// Pick Up A Colour: one click takes the colour under the cursor (left:
// foreground, right: background) and returns to the tool used before,
// except while the Colour Stencil window picks the colours it protects.

#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

ToolTraits pickColourTraits() {
    ToolTraits t;
    t.effectStroke = false;
    t.cursor = {122};
    t.prompt = "Pick up a colour from the image: left click for the foreground, right click for the background";
    return t;
}

class PickColourTool final : public Tool {
public:
    PickColourTool() : Tool(ToolId::PickColour, pickColourTraits()) {}

    void up(ToolContext& context, Point p) override {
        const bool background = (buttons & kRightButton) != 0;
        context.pickColour(p, background);
        if (!context.stencilPicking()) context.returnToPreviousTool();
    }
};

}  // namespace

std::unique_ptr<Tool> makePickColourTool() { return std::make_unique<PickColourTool>(); }

}  // namespace pixmara
