#pragma once
// The File menu's document commands: New, Open, Save and Save As.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> fileCommandRows();

}  // namespace pixmara
