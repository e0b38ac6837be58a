#pragma once
// Connects the edit view's mouse delivery (ToolInput) to the one
// PainterState: the view calls these with image points, the painter's tool
// dispatcher runs the mouse protocol of Tool.h on its current tool.

#include "view/PainterState.h"
#include "view/ToolInput.h"

namespace pixmara {

class PainterToolInput final : public ToolInput {
public:
    explicit PainterToolInput(PainterState& state) : state_(state) {}

    void down(const ToolEvent& e) override { state_.tools.down(e.buttons, e.point.x, e.point.y); }
    void drag(const ToolEvent& e) override { state_.tools.move(e.buttons, e.point.x, e.point.y); }
    void up(const ToolEvent& e) override { state_.tools.up(e.buttons, e.point.x, e.point.y); }
    void hover(const ToolEvent& e) override { state_.tools.move(e.buttons & ~kAnyButton, e.point.x, e.point.y); }
    void still(const ToolEvent& e) override { state_.tools.still(e.point.x, e.point.y); }
    void cursorLeft() override { state_.engine.previewOff(); }
    bool cancel() override { return state_.tools.cancel(); }
    bool guardsActivationClick() const override { return traits().guardsActivation; }
    bool blocksZoomCommands() const override { return traits().blocksZoom; }
    void describeStatus(StatusInfo& info) const override;
    bool shiftKeepsRatio() const override { return state_.currentId() == ToolId::BrushStretch; }
    bool takesKeys() const override { return state_.currentId() == ToolId::BrushDeform; }
    void enterPressed() override;
    bool colourUnderPreview(const COXDIB& shown, ImagePoint p, StatusInfo& info) const override;

private:
    const ToolTraits& traits() const;
    PainterState& state_;
};

}  // namespace pixmara
