#pragma once
// The browser's remembered values, section "Browse": read when the window
// opens, written back only by Open (Cancel keeps the old ones).

#include <string>

namespace pixmara {

class SettingsStore;

struct BrowserSettings {
    std::string path;    // "Path": the folder shown; empty means the current folder
    int fileType = 0;    // "File Type": kept as found, no control shows it
    bool names = true;   // "Names": file names under the thumbnails
    int columns = 5;     // "Columns", 1 to 25
    int rows = 3;        // "Rows", 1 to 25

    static BrowserSettings load(SettingsStore& settings);
    void store(SettingsStore& settings) const;
};

}  // namespace pixmara
