/*
 * Holds an INI-style file as a list of text lines, loaded on first use and written back whole.
 * findEntry finds a section and an entry while ignoring letter case. The getters read what follows
 * the first '='. putString replaces, deletes or inserts single lines, so the other lines and their
 * order survive. One store for the whole process, kept in the folder configFolder names, backs the
 * Get, Put and SaveSettings functions.
 */
#include "settings/SettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "settings/ProgramFolder.h"
#include "platform/FileIO.h"
#include "platform/Prompter.h"

namespace pixmara {

namespace {

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The caller passes a lowercased line. File lines are not trimmed, so " [a]" is not a header.
bool isHeader(const std::string& lower) {
    return lower.size() >= 2 && lower.front() == '[' && lower.back() == ']';
}

}  // namespace

// The magnitude is capped at INT_MAX + 1 while digits are read, so long long never overflows.
// "-2147483648" still gives INT_MIN, while "+2147483648" saturates to INT_MAX.
int textToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return int(value);
}

void SettingsStore::setFilePath(std::string filePath) {
    path_ = std::move(filePath);
    lines_.clear();
    loaded_ = false;
}

// One trailing '\r' is removed from each line, so CRLF and LF files load the same way. A last line
// with no newline is still kept.
void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    auto bytes = platform::readWholeFile(path_);
    if (!bytes) return;  // stays empty; the next access tries again
    lines_.clear();
    std::string line;
    for (uint8_t b : *bytes) {
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(char(b));
        }
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
    }
    loaded_ = true;
}

const std::vector<std::string>& SettingsStore::lines() {
    ensureLoaded();
    return lines_;
}

// Section and entry are trimmed, but the file lines are not. " view " finds "[View]" and "width=5"
// but not "width = 5", because the prefix includes the '='. Only the first matching header is
// searched, and the search stops at the next header.
std::optional<size_t> SettingsStore::findEntry(const std::string& section, const std::string& entry) {
    ensureLoaded();
    const std::string header = "[" + platform::toLowerAscii(trim(section)) + "]";
    const std::string prefix = platform::toLowerAscii(trim(entry)) + "=";
    size_t i = 0;
    while (i < lines_.size() && platform::toLowerAscii(lines_[i]) != header) ++i;
    if (i == lines_.size()) return std::nullopt;
    for (++i; i < lines_.size(); ++i) {
        const std::string lower = platform::toLowerAscii(lines_[i]);
        if (isHeader(lower)) return std::nullopt;
        if (lower.compare(0, prefix.size(), prefix) == 0) return i;
    }
    return std::nullopt;
}

std::string SettingsStore::getString(const std::string& section, const std::string& entry,
                                     const std::string& fallback) {
    const auto at = findEntry(section, entry);
    if (!at) return fallback;
    // The value is everything after the first '=' and is not trimmed, so "a=b=c" gives "b=c".
    const std::string& line = lines_[*at];
    return line.substr(line.find('=') + 1);
}

int SettingsStore::getInt(const std::string& section, const std::string& entry, int fallback) {
    const auto at = findEntry(section, entry);
    if (!at) return fallback;
    const std::string& line = lines_[*at];
    // The text is converted with textToInt, so "12px" gives 12 and "abc" gives 0 rather than the
    // fallback.
    return textToInt(line.substr(line.find('=') + 1));
}

void SettingsStore::putString(const std::string& section, const std::string& entry, const std::string& value) {
    const auto at = findEntry(section, entry);
    // An empty value removes the entry if it exists and never writes "entry=".
    if (value.empty()) {
        if (at) lines_.erase(lines_.begin() + long(*at));
        return;
    }
    // The entry keeps the caller's letter case. A found line is replaced in place, so it keeps its
    // position in the file.
    const std::string line = trim(entry) + "=" + value;
    if (at) {
        lines_[*at] = line;
        return;
    }
    const std::string header = "[" + trim(section) + "]";
    // This header is compared exactly, letter case included. The new line goes right after the
    // header, so it becomes the first entry of the section.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i] == header) {
            lines_.insert(lines_.begin() + long(i) + 1, line);
            return;
        }
    }
    // A section that is not found is added at the end of the file, with the entry as its one line.
    lines_.push_back(header);
    lines_.push_back(line);
}

void SettingsStore::putInt(const std::string& section, const std::string& entry, int value) {
    putString(section, entry, std::to_string(value));
}

// Every line, the last one included, ends in CRLF.
bool SettingsStore::save() {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += "\r\n";
    }
    const std::string folder = platform::folderOf(path_);
    // The folder is made before the write, because the default folder may not exist yet on a first
    // save.
    if (!folder.empty() && !platform::makeFolders(folder)) return false;
    return platform::writeFileAtomically(
        path_, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// writeFailureTold_ is kept for the life of the store, so the warning is shown at most once
// however often this fails.
bool SettingsStore::saveAtExit(platform::Prompter& prompter) {
    if (save()) return true;
    if (!writeFailureTold_) {
        writeFailureTold_ = true;
        prompter.message("Settings Not Saved",
                         "Pixmara could not write its settings file '" + path_ +
                             "'.\nChanges to the settings made in this run will not be kept.",
                         platform::Icon::Warning);
    }
    return false;
}

// The folder is chosen in this order: PIXMARA_CONFIG_DIR when set and not empty, then the
// program's folder when it is writable, then XDG_CONFIG_HOME or ~/.config with "/pixmara" added.
std::string configFolder() {
    if (const char* dir = std::getenv("PIXMARA_CONFIG_DIR"); dir && *dir) return dir;
    const std::string program = ProgramFolder();
    if (!program.empty() && ::access(program.c_str(), W_OK) == 0) return program;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string base = xdg && *xdg ? std::string(xdg) : platform::homeFolder() + "/.config";
    return base + "/pixmara";
}

SettingsStore& programSettings() {
    static SettingsStore store;
    // The path is set only while it is empty, so a path set earlier through setFilePath is kept.
    if (store.filePath().empty()) {
        // The folder (e.g. ~/.config/pixmara) is created when the file is first written.
        store.setFilePath(configFolder() + "/myConfig.ini");
    }
    return store;
}

// These wrappers all use the one program-wide store, so every caller reads and changes the same
// lines.
std::string GetSettingString(const std::string& s, const std::string& e, const std::string& d) {
    return programSettings().getString(s, e, d);
}
int GetSettingInt(const std::string& s, const std::string& e, int d) { return programSettings().getInt(s, e, d); }
void PutSettingString(const std::string& s, const std::string& e, const std::string& v) {
    programSettings().putString(s, e, v);
}
void PutSettingInt(const std::string& s, const std::string& e, int v) { programSettings().putInt(s, e, v); }
bool SaveSettingsFile() { return programSettings().save(); }

}  // namespace pixmara
