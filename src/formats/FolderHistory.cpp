#include "formats/FolderHistory.h"

#include <algorithm>

#include "settings/SettingsStore.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {
// A fallback no stored value can equal (values never hold control characters
// from our own writes, and a line cannot hold a newline), used to tell an
// absent entry from an empty one.
const std::string kAbsent = "\n<absent>\n";
}  // namespace

std::string folderEntryName(int position) { return std::string(FolderHistory::kLastEntry) + std::to_string(position); }

FolderHistory FolderHistory::read(SettingsStore& store) { return read(store, platform::folderExists); }

FolderHistory FolderHistory::read(SettingsStore& store, const FolderExists& exists) {
    FolderHistory history;
    for (int i = 0; i < kMaxFolders; ++i) {
        const std::string folder = store.getString(kSection, folderEntryName(i), "");
        if (folder.empty()) break;
        if (exists(folder)) history.folders_.push_back(folder);
    }
    history.lastChosen_ = store.getString(kSection, kLastEntry, "");
    if (!history.folders_.empty()) history.boxText_ = history.folders_.front();
    return history;
}

int FolderHistory::lastChosenIndex() const {
    if (lastChosen_.empty()) return -1;
    const auto it = std::find(folders_.begin(), folders_.end(), lastChosen_);
    return it == folders_.end() ? -1 : int(it - folders_.begin());
}

void FolderHistory::confirmFile(const std::string& path) { confirmFolder(platform::folderOf(path)); }

void FolderHistory::confirmFolder(const std::string& folder) {
    if (folder.empty()) return;
    folders_.erase(std::remove(folders_.begin(), folders_.end(), folder), folders_.end());
    folders_.insert(folders_.begin(), folder);
    if (folders_.size() > size_t(kMaxFolders)) folders_.resize(size_t(kMaxFolders));
    boxText_ = folder;
}

void FolderHistory::write(SettingsStore& store) const {
    const int n = int(folders_.size());
    for (int i = 0; i < n; ++i) store.putString(kSection, folderEntryName(i), folders_[size_t(i)]);
    // An empty value deletes an entry in the store.
    for (int i = n; i <= kLastCleanedPosition; ++i) {
        if (store.getString(kSection, folderEntryName(i), kAbsent) == kAbsent) break;
        store.putString(kSection, folderEntryName(i), "");
    }
    store.putString(kSection, kLastEntry, boxText_);
}

}  // namespace pixmara
