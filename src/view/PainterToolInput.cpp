#include "view/PainterToolInput.h"

namespace pixmara {

// The view's flags are handed over unchanged.
static_assert(unsigned(kToolLeft) == kLeftButton && unsigned(kToolRight) == kRightButton &&
              unsigned(kToolCtrl) == kCtrlKey && unsigned(kToolMiddle) == kMiddleButton);

const ToolTraits& PainterToolInput::traits() const {
    static const ToolTraits none;
    const Tool* tool = state_.tools.currentTool();
    return tool ? tool->traits() : none;
}

void PainterToolInput::describeStatus(StatusInfo& info) const {
    info.rotateTool = traits().rotationInStatus;
    // A grabbed (or loaded) brush names its kind.
    const Brush& brush = state_.brush;
    if (brush.mode != kBrushGrabbed) {
        info.brush = StatusInfo::Brush::None;
        return;
    }
    const BrushSet& set = brush.set(state_.editingTrueColour());
    info.brush = state_.settings.animatedBrush && set.frames.size() > 1 ? StatusInfo::Brush::Animated
                                                                        : StatusInfo::Brush::SingleFrame;
}

}  // namespace pixmara
