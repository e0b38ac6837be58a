#include "app/CommandLine.h"

namespace pixmara {

std::string commandLinePath(const std::vector<std::string>& arguments, const std::string& startFolder) {
    std::string text;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) text += ' ';
        text += arguments[i];
    }
    // A path quoted as one argument by a launcher may keep its quotes.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty() || text.front() == '/') return text;
    std::string folder = startFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + text;
}

}  // namespace pixmara
