#pragma once
// The layer editor and merging layers.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> layerCommandRows();

}  // namespace pixmara
