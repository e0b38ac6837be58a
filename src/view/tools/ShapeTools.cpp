/*
 * Registers each of the eleven tool factories declared in ShapeTools.h under its ToolId, so that
 * Line, Curve, the squares and circles, Fill, Spray, Crop, Magnify and Red Eye can be built from
 * their ids.
 */
#include "view/tools/ShapeTools.h"

namespace pixmara {

void registerShapeTools() {
    registerTool(ToolId::Line, makeLineTool);
    registerTool(ToolId::Curve, makeCurveTool);
    registerTool(ToolId::UnfilledSquare, makeUnfilledSquareTool);
    registerTool(ToolId::FilledSquare, makeFilledSquareTool);
    registerTool(ToolId::UnfilledCircle, makeUnfilledCircleTool);
    registerTool(ToolId::FilledCircle, makeFilledCircleTool);
    registerTool(ToolId::Fill, makeFillTool);
    registerTool(ToolId::Spray, makeSprayTool);
    registerTool(ToolId::Crop, makeCropTool);
    registerTool(ToolId::Magnify, makeMagnifyTool);
    registerTool(ToolId::RedEye, makeRedEyeTool);
}

}  // namespace pixmara
