#pragma once
// Batch conversion and the image browser.

#include <span>

#include "platform/CommandTable.h"

namespace pixmara {

std::span<const CommandRow> batchCommandRows();

}  // namespace pixmara
