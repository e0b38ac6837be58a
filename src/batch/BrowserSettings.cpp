/*
 * Reads and writes the browser's five values under one settings section. Each default in load
 * matches the struct's own field default, and store writes back every field, with the boolean as 0
 * or 1.
 */
#include "batch/BrowserSettings.h"

#include "batch/BrowserGrid.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
constexpr const char* kSection = "Browse";
}

BrowserSettings BrowserSettings::load(SettingsStore& settings) {
    BrowserSettings s;
    s.path = settings.getString(kSection, "Path", "");
    s.fileType = settings.getInt(kSection, "File Type", 0);
    // Any non-zero number reads as true.
    s.names = settings.getInt(kSection, "Names", 1) != 0;
    // A hand-edited count outside the grid's range is brought into it.
    s.columns = clampBrowserCells(settings.getInt(kSection, "Columns", 5));
    s.rows = clampBrowserCells(settings.getInt(kSection, "Rows", 3));
    return s;
}

void BrowserSettings::store(SettingsStore& settings) const {
    settings.putString(kSection, "Path", path);
    settings.putInt(kSection, "File Type", fileType);
    settings.putInt(kSection, "Names", names ? 1 : 0);
    settings.putInt(kSection, "Columns", columns);
    settings.putInt(kSection, "Rows", rows);
}

}  // namespace pixmara
