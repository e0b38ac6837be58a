#pragma once
// The one file the command line names: the whole text after the program
// name, so an unquoted path with spaces still names one file, made
// absolute against the folder the program was started in.

#include <string>
#include <vector>

namespace pixmara {

std::string commandLinePath(const std::vector<std::string>& arguments, const std::string& startFolder);

}  // namespace pixmara
