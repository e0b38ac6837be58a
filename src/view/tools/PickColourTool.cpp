// Pick Up A Colour: one click takes the colour under the cursor (left:
// foreground, right: background) and returns to the tool used before.

#include "view/PainterState.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

class PickColourTool final : public Tool {
public:
    PickColourTool() : Tool(ToolId::PickColour) {}

    void up(PainterState& state, Point p) override {
        const bool background = (buttons & kRightButton) != 0;
        state.pickColour(p, background);
        state.returnToPreviousTool();
    }
};

}  // namespace

std::unique_ptr<Tool> makePickColourTool() { return std::make_unique<PickColourTool>(); }

}  // namespace pixmara
