#include "view/PainterToolInput.h"

namespace pixmara {

// The view's flags are handed over unchanged.
static_assert(unsigned(kToolLeft) == kLeftButton && unsigned(kToolRight) == kRightButton &&
              unsigned(kToolCtrl) == kCtrlKey && unsigned(kToolMiddle) == kMiddleButton);

bool PainterToolInput::guardsActivationClick() const {
    switch (state_.currentId()) {
    case ToolId::Paint: case ToolId::Fill: case ToolId::FilledSquare: case ToolId::UnfilledSquare:
    case ToolId::UnfilledCircle: case ToolId::FilledCircle: case ToolId::Curve: case ToolId::Spray:
    case ToolId::Text: case ToolId::Line:
        return true;
    default: return false;
    }
}

bool PainterToolInput::blocksZoomCommands() const {
    const ToolId id = state_.currentId();
    return id == ToolId::GrabShapedBrush || id == ToolId::BrushDeform;
}

}  // namespace pixmara
