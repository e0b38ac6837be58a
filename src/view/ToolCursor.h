#pragma once
// Which cursor picture a tool shows, and which tool-bar buttons carry a
// check mark. The numbers are the cursor resources the Qt view maps to
// pictures; 0 means the arrow.

#include "view/ToolId.h"

namespace pixmara {

struct CursorState {
    bool symmetryOn = false;
    bool brushEffectsOn = false;
    bool animatedBrushInUse = false;  // animated brushes on and the brush has several frames
};

int toolCursorResource(ToolId id, const CursorState& s);

// Buttons and menu items 32775-32792 are checked while their tool is
// current; Text never is.
constexpr bool showsCheckMark(ToolId button, ToolId current) {
    const int v = toInt(button);
    return v >= 32775 && v <= 32792 && button != ToolId::Text && button == current;
}

}  // namespace pixmara
