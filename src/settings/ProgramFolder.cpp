/*
 * Reads the running program's folder from the /proc/self/exe link once and keeps it; an unreadable
 * link gives an empty string.
 */
#include "settings/ProgramFolder.h"

#include <unistd.h>

#include <climits>

#include "platform/FileIO.h"

namespace pixmara {

std::string ProgramFolder() {
    static const std::string folder = [] {
        char buffer[PATH_MAX] = {};
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0) return std::string();
        // readlink writes no terminator, so the path is built from its returned length n.
        return platform::folderOf(std::string(buffer, size_t(n)));
    }();
    return folder;
}

}  // namespace pixmara
