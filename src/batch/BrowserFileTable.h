#pragma once
// The image browser's file table: the picture files of one folder, found
// by the browser's extension patterns in their fixed order until the table
// holds its limit, then sorted by name byte by byte (so "B.bmp" comes
// before "a.bmp"). Each entry keeps the picture's size once it is known.

#include <cstddef>
#include <string>
#include <vector>

namespace pixmara {

inline constexpr size_t kBrowserMaxFiles = 5000;

struct BrowserEntry {
    std::string name;  // the file name, as the folder spells it
    int width = 0, height = 0;
    bool sizeKnown = false;
};

// The extensions the browser lists, in the order their files are taken
// ("bmp", "jpg", "jpeg", ... lower case, without the dot).
const std::vector<std::string>& browserExtensions();

// Whether the browser lists a file of this name (extension in any case).
bool isBrowserFile(const std::string& name);

// The regular files of `folder` that the browser lists, at most `limit`,
// each once. Within one pattern the files are taken in name order, so the
// files kept at the limit do not depend on the folder's storage order.
// An unreadable folder gives an empty table.
std::vector<BrowserEntry> readBrowserFolder(const std::string& folder, size_t limit = kBrowserMaxFiles);

// The plain byte-by-byte order of names (upper-case letters before lower-case).
void sortBrowserEntries(std::vector<BrowserEntry>& entries);

// Joins a folder and a file name with "/" (none added after a trailing
// one); neither part changes its case.
std::string joinBrowserPath(const std::string& folder, const std::string& name);

}  // namespace pixmara
