#include "view/ToolCursor.h"

namespace pixmara {

// Returns a cursor resource number, 0 meaning the arrow. For Paint the checks run in order: with
// symmetry and brush effects both on it returns 293, with only effects 149. The shape tools'
// effects variants need effects on and symmetry off: UnfilledSquare with both on gives 129.
int toolCursorResource(ToolId id, const CursorState& s) {
    // Symmetry wins over brush effects, brush effects over the animated
    // brush; the shape tools show their effects cursor only without symmetry.
    const bool effects = s.brushEffectsOn && !s.symmetryOn;
    switch (id) {
    case ToolId::Paint:
        if (s.symmetryOn) return 293;
        if (s.brushEffectsOn) return 149;
        if (s.animatedBrushInUse) return 295;
        return 120;
    case ToolId::RedEye: return 288;
    case ToolId::Fill: return 134;
    case ToolId::Magnify: return 133;
    case ToolId::PickColour: return 122;
    case ToolId::FilledSquare: return 129;
    case ToolId::UnfilledSquare: return effects ? 151 : 129;
    case ToolId::UnfilledCircle: return effects ? 150 : 131;
    case ToolId::FilledCircle: return 131;
    case ToolId::Curve: return effects ? 153 : 125;
    case ToolId::GrabSquareBrush:
    case ToolId::GrabShapedBrush:
    case ToolId::Crop: return 140;
    case ToolId::Spray: return s.symmetryOn ? 294 : 135;
    case ToolId::Text: return 136;
    case ToolId::HandleImage: return 144;
    // Line, like Paint, lets symmetry take precedence over brush effects.
    case ToolId::Line:
        if (s.symmetryOn) return 292;
        return s.brushEffectsOn ? 152 : 123;
    case ToolId::CustomBrushSize: return 138;
    case ToolId::BrushHandle: return 296;
    case ToolId::SymmetryCentre: return 142;
    // Tools with no cursor of their own, and every unlisted id, show the arrow.
    default: return 0;
    }
}

}  // namespace pixmara
