#pragma once
// Which cursor picture a tool shows, and which tool-bar buttons carry a
// check mark. The numbers are the cursor resources the Qt view maps to
// pictures; 0 means the arrow.

#include "view/ToolTraits.h"

namespace pixmara {

// The cursor of tool id with the variants in force (from the tool's traits).
inline int toolCursorResource(ToolId id, const CursorState& s) { return cursorPicture(toolTraits(id).cursor, s); }

// Buttons and menu items 32775-32792 are checked while their tool is
// current; Text never is.
constexpr bool showsCheckMark(ToolId button, ToolId current) {
    const int v = toInt(button);
    return v >= 32775 && v <= 32792 && button != ToolId::Text && button == current;
}

}  // namespace pixmara
