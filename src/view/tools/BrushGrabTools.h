#pragma once
// The two brush grab tools: "Grab Square Brush" and "Grab Shaped Brush".

#include <memory>

#include "view/Tool.h"

namespace pixmara {

std::unique_ptr<Tool> makeGrabSquareTool();
std::unique_ptr<Tool> makeGrabShapedTool();

void registerBrushGrabTools();

}  // namespace pixmara
