/*
 * Turns the arguments after the program name into absolute paths. commandLinePaths treats each
 * non-empty argument as a file. Only when there are several and none of them exists does it try
 * commandLinePath, which rejoins all the arguments with single spaces into one path.
 */
#include "app/CommandLine.h"

#include <algorithm>

namespace pixmara {

namespace {

std::string absolute(std::string text, const std::string& startFolder) {
    // A path quoted as one argument by a launcher may keep its quotes.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // An empty text and one starting with '/' are returned as they are; otherwise "a.png" with
    // start folder "/home/u" becomes "/home/u/a.png".
    if (text.empty() || text.front() == '/') return text;
    std::string folder = startFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + text;
}

}  // namespace

std::string commandLinePath(const std::vector<std::string>& arguments, const std::string& startFolder) {
    std::string text;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) text += ' ';
        text += arguments[i];
    }
    return absolute(text, startFolder);
}

std::vector<std::string> commandLinePaths(const std::vector<std::string>& arguments, const std::string& startFolder,
                                          const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> paths;
    for (size_t i = 1; i < arguments.size(); ++i)
        if (!arguments[i].empty()) paths.push_back(absolute(arguments[i], startFolder));
    if (paths.size() > 1 && std::none_of(paths.begin(), paths.end(), exists)) {
        const std::string joined = commandLinePath(arguments, startFolder);
        if (exists(joined)) return {joined};
    }
    return paths;
}

}  // namespace pixmara
