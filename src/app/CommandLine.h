#pragma once
// The files the command line names, each made absolute against the folder
// the program was started in.

#include <functional>
#include <string>
#include <vector>

namespace pixmara {

// One path from the whole text after the program name, so an unquoted path
// with spaces still names one file.
std::string commandLinePath(const std::vector<std::string>& arguments, const std::string& startFolder);

// Every file named, in order: each argument is a file (the desktop passes
// several with %F). Only when the arguments name no file one by one but
// their text joined with spaces does (an unquoted path with spaces from a
// launcher) is that one path taken. exists tells whether a path is there.
std::vector<std::string> commandLinePaths(const std::vector<std::string>& arguments, const std::string& startFolder,
                                          const std::function<bool(const std::string&)>& exists);

}  // namespace pixmara
