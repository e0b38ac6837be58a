#pragma once
// The frame's own commands: closing and leaving, the clipboard, the Window
// menu, full screen, printing and help.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> frameCommandRows();

}  // namespace pixmara
