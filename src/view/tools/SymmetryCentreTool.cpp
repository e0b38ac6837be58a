// The internal tool that places the centre of the cyclic symmetry pattern.

#include "image/CAnimDoc.h"
#include "view/PainterState.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

class SymmetryCentreTool final : public Tool {
public:
    SymmetryCentreTool() : Tool(ToolId::SymmetryCentre) {}

    void up(PainterState& state, Point p) override {
        state.doc->symmetryCentreX = p.x;
        state.doc->symmetryCentreY = p.y;
        state.returnToPreviousTool();
    }
};

}  // namespace

std::unique_ptr<Tool> makeSymmetryCentreTool() { return std::make_unique<SymmetryCentreTool>(); }

}  // namespace pixmara
