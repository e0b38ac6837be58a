#pragma once
// The brush deform tool (id 999): four corners of a quad, their four edge
// midpoints and the centre as nine handles dragged on the image; the brush
// is mapped onto the quad (DeformBrush) and shown there with the handles.
// What it draws is part of the brush preview: taking the preview off (as
// Save, Undo and frame changes do) takes the quad and handles off too.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "brush/BrushTransform.h"
#include "view/Tool.h"

namespace pixmara {

class StampEngine;
class COXDIB;

class BrushDeformTool final : public Tool {
public:
    BrushDeformTool();
    ~BrushDeformTool() override;

    static ToolTraits deformTraits();

    void down(ToolContext& context, Point p) override;
    void drag(ToolContext& context, Point p) override;
    void up(ToolContext& context, Point p) override;
    void hover(ToolContext& context, Point p) override;

    // Maps the saved frames onto the quad and redraws.
    void deformAndRedraw(ToolContext& context);
    // Redraws the brush on the quad and the handles (after the image lost them).
    void redraw(ToolContext& context);
    // Takes the handles off the image (the brush preview is the engine's).
    void handlesOff();
    // Frees the copies; the tool is about to go.
    void end(ToolContext& context);

    // The handles, in hit-test order: four corners, four edge midpoints
    // (top, right, bottom, left), the centre.
    std::array<Point, 9> handles() const;
    const DeformQuad& quad() const { return quad_; }
    bool started() const { return started_; }
    int grabbed() const { return grabbed_; }
    int ticks = 0;  // status blink counter, 0 to 10

private:
    void clampCorners(int imageWidth, int imageHeight);
    void drawHandles(ToolContext& context);

    bool started_ = false;
    BrushPixels saved_;  // the frames at the first press
    DeformQuad quad_{};
    int grabbed_ = -1;
    Point lastDrag_;
    uint32_t bright_ = 0, dark_ = 0;
    // The image pixels under the drawn handles, in drawing order.
    struct Backing {
        int x, y;
        std::array<uint8_t, 3> bytes;
    };
    std::vector<Backing> backing_;
    const COXDIB* backingImage_ = nullptr;
    int backingW_ = 0, backingH_ = 0;
    StampEngine* hooked_ = nullptr;
};

std::unique_ptr<Tool> makeBrushDeformTool();

}  // namespace pixmara
