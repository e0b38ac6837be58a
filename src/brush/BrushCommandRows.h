#pragma once
// The Brush menu's transforms, grabbing, animated brushes and brush files.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> brushCommandRows();

}  // namespace pixmara
