/*
 * Registers the makers of the single painting tools, then the shape, brush transform and brush
 * grab groups, which must all happen before the first tool is made.
 */
#include "view/tools/PaintingTools.h"

#include "view/tools/BrushGrabTools.h"
#include "view/tools/ShapeTools.h"

namespace pixmara {

void registerPaintingTools() {
    registerTool(ToolId::Paint, makePaintTool);
    registerTool(ToolId::PickColour, makePickColourTool);
    registerTool(ToolId::HandleImage, makeHandleImageTool);
    registerTool(ToolId::SymmetryCentre, makeSymmetryCentreTool);
    registerTool(ToolId::CustomBrushSize, makeCustomBrushSizeTool);
    registerTool(ToolId::Text, makeTextTool);
    registerShapeTools();
    registerBrushTransformTools();
    registerBrushGrabTools();
}

}  // namespace pixmara
