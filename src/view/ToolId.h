#pragma once
// Tool and tool-bar command ids, and the groups the mouse protocol treats
// alike.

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

// Tools that change pixels: their button-down takes the preview off and
// records an undo step; their events are dropped during playback.
constexpr bool isPaintingTool(ToolId id) {
    switch (id) {
    case ToolId::Paint: case ToolId::RedEye: case ToolId::Fill: case ToolId::FilledSquare:
    case ToolId::UnfilledSquare: case ToolId::UnfilledCircle: case ToolId::FilledCircle: case ToolId::Curve:
    case ToolId::Spray: case ToolId::Text: case ToolId::Line: case ToolId::ClearImage:
        return true;
    default: return false;
    }
}

// Tools whose events are dropped while the document plays (the painting
// tools and Crop).
constexpr bool isBlockedWhilePlaying(ToolId id) { return isPaintingTool(id) || id == ToolId::Crop; }

// Tools that draw rubber bands into a copy of the image.
constexpr bool isRubberBandTool(ToolId id) {
    const int v = toInt(id);
    return v == 1 || v == 32776 || v == 32778 || (v >= 32780 && v <= 32785) || v == 32787 || v == 32791 ||
           v == 32792;
}

// Tools that run through the symmetry multiplexer while symmetry is on.
constexpr bool usesSymmetry(ToolId id) {
    return id == ToolId::Paint || id == ToolId::Spray || id == ToolId::Line;
}

// Tools whose hover shows the brush preview.
constexpr bool showsBrushPreview(ToolId id) {
    switch (id) {
    case ToolId::BrushStretch: case ToolId::BrushHandle: case ToolId::BrushRotate: case ToolId::Paint:
    case ToolId::UnfilledSquare: case ToolId::UnfilledCircle: case ToolId::Curve: case ToolId::Line:
        return true;
    default: return false;
    }
}

// Tools whose brush size counts for the Ctrl "stay inside" constraint.
constexpr bool constrainsWithBrush(ToolId id) {
    return id == ToolId::Paint || id == ToolId::UnfilledSquare || id == ToolId::Curve || id == ToolId::Line;
}

}  // namespace pixmara
