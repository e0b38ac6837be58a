#pragma once
// Connects the edit view's mouse delivery (ToolInput) to the one
// PainterState: the view calls these with image points, PainterState runs
// the mouse protocol of Tool.h on its current tool.

#include "view/PainterState.h"
#include "view/ToolInput.h"

namespace pixmara {

class PainterToolInput final : public ToolInput {
public:
    explicit PainterToolInput(PainterState& state) : state_(state) {}

    void down(const ToolEvent& e) override { state_.down(e.buttons, e.point.x, e.point.y); }
    void drag(const ToolEvent& e) override { state_.move(e.buttons, e.point.x, e.point.y); }
    void up(const ToolEvent& e) override { state_.up(e.buttons, e.point.x, e.point.y); }
    void hover(const ToolEvent& e) override { state_.move(e.buttons & ~kAnyButton, e.point.x, e.point.y); }
    void still(const ToolEvent& e) override { state_.still(e.point.x, e.point.y); }
    void cursorLeft() override { state_.previewOff(); }
    bool guardsActivationClick() const override;
    bool blocksZoomCommands() const override;

private:
    PainterState& state_;
};

}  // namespace pixmara
