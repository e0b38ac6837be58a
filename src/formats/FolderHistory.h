#pragma once
// The recently used folders every file dialog offers, most recent first.
// Kept in the settings store, section "FolderHistory": "Folder0",
// "Folder1", ... in list order, and "Folder" holding the folder chosen last.

#include <functional>
#include <string>
#include <vector>

namespace pixmara {

class SettingsStore;

class FolderHistory {
public:
    static constexpr int kMaxFolders = 100;
    // Stale numbered entries are cleaned up to this position at most.
    static constexpr int kLastCleanedPosition = 999;
    static constexpr const char* kSection = "FolderHistory";
    static constexpr const char* kLastEntry = "Folder";

    using FolderExists = std::function<bool(const std::string&)>;

    // Reads the list: numbered entries from 0 upward, stopping at the first
    // absent or empty one or after kMaxFolders entries. Folders missing on
    // disk are left out (they still count towards the limit).
    static FolderHistory read(SettingsStore& store, const FolderExists& exists);
    static FolderHistory read(SettingsStore& store);

    const std::vector<std::string>& folders() const { return folders_; }
    // The value of "Folder" when it was read (the folder chosen last).
    const std::string& lastChosen() const { return lastChosen_; }
    // The index of lastChosen() in the list, or -1 when it is not listed.
    int lastChosenIndex() const;
    // The text the drop-down shows: the first entry after reading, the
    // confirmed folder after confirm(); empty for an empty list.
    const std::string& boxText() const { return boxText_; }

    // A file was confirmed: its folder (up to the last "/") goes to the top,
    // an equal entry further down is removed and the list is cut to
    // kMaxFolders. The folder becomes the box text. A path without a folder
    // changes nothing.
    void confirmFile(const std::string& path);
    void confirmFolder(const std::string& folder);

    // Writes the list back: "Folder0".."Folder<n-1>", deletes the numbered
    // entries from n upward that exist (to the first absent one, at most up
    // to kLastCleanedPosition) and sets "Folder" to the box text.
    void write(SettingsStore& store) const;

private:
    std::vector<std::string> folders_;
    std::string lastChosen_;
    std::string boxText_;
};

// The entry name of list position i: "Folder" followed by i in decimal.
std::string folderEntryName(int position);

}  // namespace pixmara
