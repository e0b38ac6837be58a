// The internal tool that places the centre of the cyclic symmetry pattern.

#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

ToolTraits symmetryCentreTraits() {
    ToolTraits t;
    t.cursor = {142};
    return t;
}

class SymmetryCentreTool final : public Tool {
public:
    SymmetryCentreTool() : Tool(ToolId::SymmetryCentre, symmetryCentreTraits()) {}

    void up(ToolContext& context, Point p) override {
        context.doc().symmetryCentreX = p.x;
        context.doc().symmetryCentreY = p.y;
        context.returnToPreviousTool();
    }
};

}  // namespace

std::unique_ptr<Tool> makeSymmetryCentreTool() { return std::make_unique<SymmetryCentreTool>(); }

}  // namespace pixmara
