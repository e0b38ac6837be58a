#pragma once
// The Image menu's adjustments and filters (one row per operation of the
// process table) and its geometry commands.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> processCommandRows();

}  // namespace pixmara
