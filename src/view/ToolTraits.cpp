// The traits of the tools that have no class of their own yet (they keep
// their points and do nothing else), the cache behind toolTraits(), and the
// status prompts of the tool-bar buttons that are not tools.

#include "view/ToolTraits.h"

#include <map>

#include "view/Tool.h"

namespace pixmara {

ToolTraits plainToolTraits(ToolId id) {
    ToolTraits t;
    switch (id) {
    case ToolId::GrabSquareBrush:
        t.rubberBand = true;
        t.cursor = {140};
        t.prompt = "Grab a brush from the image";
        break;
    case ToolId::GrabShapedBrush:
        t.rubberBand = t.blocksZoom = true;
        t.cursor = {140};
        t.prompt = "Grab any shaped brush from the image. Hold Ctrl first to activate line shaped grab";
        break;
    case ToolId::BrushStretch:
        t.preview = t.returnsAfterUp = true;
        break;
    case ToolId::BrushHandle:
        t.preview = true;
        t.cursor = {296};
        break;
    case ToolId::BrushRotate:
        t.preview = t.returnsAfterUp = t.rotationInStatus = true;
        t.effectStamps = false;
        break;
    case ToolId::BrushDeform:
        t.preview = t.blocksZoom = true;
        break;
    default: break;
    }
    return t;
}

const ToolTraits& toolTraits(ToolId id) {
    // A tool's traits never change: the first tool made of an id tells them.
    static std::map<ToolId, ToolTraits> known;
    auto it = known.find(id);
    if (it == known.end()) it = known.emplace(id, makeTool(id)->traits()).first;
    return it->second;
}

const char* toolButtonPrompt(ToolId id) {
    switch (id) {
    case ToolId::Palette: return "Palette of colours for image. Right click to edit palette";
    case ToolId::ColourStencil: return "Protect colours from being painted over. Right click to choose the colours";
    case ToolId::SymmetryPattern: return "Paint in a symmetry pattern. Right click for symmetry options";
    case ToolId::ScrollPush: return "Scroll the image while painting beyond the edge of the window";
    case ToolId::ClampImage: return "Fit the window around the image at its normal size";
    case ToolId::ClearImage: return "Clear the image to the background colour";
    case ToolId::BrushEffects: return "Paint with brush special effects: smoothing and transparency";
    case ToolId::Undo: return "Undo the last change to the image";
    case ToolId::Redo: return "Redo the last change that was undone";
    default: return toolTraits(id).prompt;
    }
}

}  // namespace pixmara
