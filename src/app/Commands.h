#pragma once
// Every command of the program: the rows each feature declares, gathered
// in one table that the window and the script runner share.

#include "platform/CommandTable.h"

namespace pixmara {

const CommandTable& commandTable();

}  // namespace pixmara
