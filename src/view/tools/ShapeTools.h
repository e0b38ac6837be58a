#pragma once
// The shape tools (Line, Curve, the squares, the circles), Fill, Spray and
// Crop, and what they share: the colour of the button that went down, the
// rubber band drawn in contrast pixels, and the step from the tool's
// rectangle to the shape geometry.
//
// Every tool draws through the stamping engine's stroke segments, so the
// brush, the Colour Stencil, brush effects, outline mode and clipping apply
// to shapes exactly as to paint strokes. "With brush" shapes stamp the brush at every
// point; filled shapes and fill write plain pixels.

#include <memory>

#include "image/CAnimDoc.h"
#include "view/ToolContext.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {

std::unique_ptr<Tool> makeLineTool();
std::unique_ptr<Tool> makeCurveTool();
std::unique_ptr<Tool> makeUnfilledSquareTool();
std::unique_ptr<Tool> makeFilledSquareTool();
std::unique_ptr<Tool> makeUnfilledCircleTool();
std::unique_ptr<Tool> makeFilledCircleTool();
std::unique_ptr<Tool> makeFillTool();
std::unique_ptr<Tool> makeSprayTool();
std::unique_ptr<Tool> makeCropTool();
std::unique_ptr<Tool> makeMagnifyTool();
std::unique_ptr<Tool> makeRedEyeTool();

// Registers every tool above under its id.
void registerShapeTools();

// ---- Shared by the tools of this file's group.

inline ShapeRect toShapeRect(const ToolRect& r) {
    if (r.empty()) return ShapeRect{};
    return ShapeRect{r.left, r.top, r.right, r.bottom};
}

inline ToolRect toToolRect(const ShapeRect& r) {
    if (!r.isSet()) return ToolRect{};
    ToolRect t;
    t.left = r.left, t.top = r.top, t.right = r.right, t.bottom = r.bottom;
    return t;
}

inline void drawSegment(ToolContext& context, const ShapeSegment& s, int colour, bool useBrush) {
    context.segment({s.x0, s.y0}, {s.x1, s.y1}, colour, useBrush);
}

// Runs draw() with the tool's erase flag set, so marker-colour segments put
// the image's own pixels back into the rubber-band image.
template <class Draw>
void eraseBand(Tool& tool, Draw&& draw) {
    tool.erase = true;
    draw();
    tool.erase = false;
}

inline void drawRectangleBand(ToolContext& context, const ToolRect& rect) {
    if (rect.empty()) return;
    for (const ShapeSegment& s : rectangleOutline(toShapeRect(rect))) drawSegment(context, s, kRubberBandMarker, false);
}

inline void drawEllipseBand(ToolContext& context, const ToolRect& rect) {
    if (rect.empty()) return;
    for (const ShapePoint& p : ellipseOutline(toShapeRect(rect))) context.segment(p, p, kRubberBandMarker, false);
}

}  // namespace pixmara
