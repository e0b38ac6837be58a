#include "batch/BrowserFileTable.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/FileIO.h"

namespace pixmara {

const std::vector<std::string>& browserExtensions() {
    // Movies of the newer containers show their first frame.
    static const std::vector<std::string> extensions = {"bmp", "jpg", "jpeg", "tga", "tiff", "tif", "png",
                                                        "pcx", "gif", "ico",  "cur", "wbmp", "pmx",
                                                        "mp4", "m4v", "mkv",  "webm", "mov"};
    return extensions;
}

bool isBrowserFile(const std::string& name) {
    const std::string extension = platform::extensionOf(name);
    const auto& known = browserExtensions();
    return !extension.empty() && std::find(known.begin(), known.end(), extension) != known.end();
}

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Every name in the folder, in name order.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<BrowserEntry> readBrowserFolder(const std::string& folder, size_t limit) {
    std::vector<BrowserEntry> entries;
    const std::vector<std::string> names = folderNames(folder);
    // Pattern by pattern, as the table is filled; a name matches exactly
    // one pattern (its own extension), so no file is listed twice.
    for (const std::string& pattern : browserExtensions()) {
        for (const std::string& name : names) {
            if (entries.size() >= limit) break;
            if (platform::extensionOf(name) != pattern) continue;
            if (!isRegularFile(joinBrowserPath(folder, name))) continue;
            entries.push_back(BrowserEntry{name});
        }
    }
    sortBrowserEntries(entries);
    return entries;
}

void sortBrowserEntries(std::vector<BrowserEntry>& entries) {
    // std::string compares its characters as unsigned bytes.
    std::sort(entries.begin(), entries.end(),
              [](const BrowserEntry& a, const BrowserEntry& b) { return a.name < b.name; });
}

std::string joinBrowserPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace pixmara
