#pragma once
// The painting commands: the Edit menu's Undo, Redo and Clear, the tool-bar
// tools, the brush choices and keys of the Brush menu, and the view's zoom
// and clamp commands.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> paintingCommandRows();

}  // namespace pixmara
