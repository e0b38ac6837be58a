#pragma once
// Tool and tool-bar command ids, and the kinds of tool-bar command. What a
// tool does with the mouse is told by its traits (ToolTraits.h).

namespace pixmara {

enum class ToolId : int {
    None = 0,
    CustomBrushSize = 1,
    BrushStretch = 2,
    BrushHandle = 3,
    BrushRotate = 4,
    SymmetryCentre = 5,
    BrushDeform = 999,
    Paint = 32775,
    RedEye = 32776,
    Fill = 32777,
    Magnify = 32778,
    PickColour = 32779,
    FilledSquare = 32780,
    UnfilledSquare = 32781,
    UnfilledCircle = 32782,
    FilledCircle = 32783,
    Curve = 32784,
    GrabSquareBrush = 32785,
    Palette = 32786,
    GrabShapedBrush = 32787,
    Spray = 32788,
    Text = 32789,
    HandleImage = 32790,
    Crop = 32791,
    Line = 32792,
    ColourStencil = 32793,
    SymmetryPattern = 32794,
    ScrollPush = 32795,
    ClampImage = 32796,
    ClearImage = 32797,
    BrushEffects = 32798,
    Undo = 32800,
    Redo = 32801,
};

constexpr int toInt(ToolId id) { return static_cast<int>(id); }

// Tools that take over the mouse and are remembered as the previous tool.
constexpr bool isRememberedTool(ToolId id) {
    const int v = toInt(id);
    return v == 999 || (v >= 32775 && v <= 32785) || (v >= 32787 && v <= 32792);
}

// Every tool that becomes the current tool when chosen.
constexpr bool isMouseTool(ToolId id) {
    const int v = toInt(id);
    return (v >= 1 && v <= 5) || isRememberedTool(id);
}

constexpr bool isOneShotTool(ToolId id) {
    return id == ToolId::ClearImage || id == ToolId::Undo || id == ToolId::Redo;
}

}  // namespace pixmara
