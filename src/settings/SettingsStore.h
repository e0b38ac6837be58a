#pragma once
// All remembered settings: the lines of myConfig.ini, read once on first
// use, changed in memory and written back only by SaveSettingsFile.
// Lookups ignore letter case; an entry before any section header is never
// found; an empty value deletes the entry.

#include <optional>
#include <string>
#include <vector>

namespace pixmara {

namespace platform {
class Prompter;
}

class SettingsStore {
public:
    explicit SettingsStore(std::string filePath = {}) : path_(std::move(filePath)) {}

    // Points the store at another file and forgets what was read.
    void setFilePath(std::string filePath);
    const std::string& filePath() const { return path_; }

    std::string getString(const std::string& section, const std::string& entry, const std::string& fallback);
    int getInt(const std::string& section, const std::string& entry, int fallback);
    void putString(const std::string& section, const std::string& entry, const std::string& value);
    void putInt(const std::string& section, const std::string& entry, int value);
    // Writes the lines back, creating the file's folder (and the folders
    // above it) when missing. False when the file cannot be written.
    bool save();
    // The exit's write: when the file cannot be written the user is told
    // so, once in a run, instead of every start silently behaving as a
    // first start.
    bool saveAtExit(platform::Prompter& prompter);

    const std::vector<std::string>& lines();

private:
    void ensureLoaded();
    std::optional<size_t> findEntry(const std::string& section, const std::string& entry);

    std::string path_;
    std::vector<std::string> lines_;
    bool loaded_ = false;
    bool writeFailureTold_ = false;
};

// Standard decimal conversion: leading white space, optional sign, digits;
// no digits gives 0. Out-of-range values saturate.
int textToInt(const std::string& text);

// The program-wide store, in the folder configFolder() names.
SettingsStore& programSettings();
std::string configFolder();

std::string GetSettingString(const std::string& section, const std::string& entry, const std::string& fallback);
int GetSettingInt(const std::string& section, const std::string& entry, int fallback);
void PutSettingString(const std::string& section, const std::string& entry, const std::string& value);
void PutSettingInt(const std::string& section, const std::string& entry, int value);
bool SaveSettingsFile();

}  // namespace pixmara
