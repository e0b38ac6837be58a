#pragma once
// The Palette menu and the colour depth command.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> colourCommandRows();

}  // namespace pixmara
