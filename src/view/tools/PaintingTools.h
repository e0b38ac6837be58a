#pragma once
// Makers of the tools this folder holds; they are registered with
// registerTool() before the first tool is made.

#include <memory>

#include "view/Tool.h"

namespace pixmara {

std::unique_ptr<Tool> makePaintTool();
std::unique_ptr<Tool> makePickColourTool();
std::unique_ptr<Tool> makeHandleImageTool();
std::unique_ptr<Tool> makeSymmetryCentreTool();
std::unique_ptr<Tool> makeCustomBrushSizeTool();
std::unique_ptr<Tool> makeTextTool();

// The brush transform tools: Stretch, Handle, Rotate Any Angle, Deform.
void registerBrushTransformTools();

// Registers every tool above and the shape tools (ShapeTools.h).
void registerPaintingTools();

}  // namespace pixmara
