#pragma once
// The folder that holds the running program file, computed once.

#include <string>

namespace pixmara {

std::string ProgramFolder();

}  // namespace pixmara
