/*
 * Keeps a fixed array of recent file paths with the newest first, turns them into numbered menu
 * texts and stores them under "Recent File List" as File1 to File16. add and remove keep filled
 * slots packed at the front and empty strings at the back. menuTexts relies on that when it stops
 * at the first empty slot.
 */
#include "app/RecentFileList.h"

#include "settings/SettingsStore.h"
#include "platform/FileIO.h"

namespace pixmara {

void RecentFileList::add(const std::string& path) {
    // A path not yet listed shifts everything down from the last slot, dropping the oldest; a
    // listed one only shifts the slots above it. Example: [A, B, C] plus C gives [C, A, B].
    int at = kSlots - 1;
    for (int k = 0; k < kSlots; ++k) {
        if (slots_[size_t(k)] == path) {
            at = k;
            break;
        }
    }
    for (int k = at; k > 0; --k) slots_[size_t(k)] = slots_[size_t(k - 1)];
    slots_[0] = path;
}

void RecentFileList::remove(int k) {
    if (k < 0 || k >= kSlots) return;
    for (int i = k; i + 1 < kSlots; ++i) slots_[size_t(i)] = slots_[size_t(i + 1)];
    slots_[kSlots - 1].clear();
}

std::string abbreviatedPath(const std::string& path, const std::string& currentFolder, size_t maxLength) {
    const std::string title = platform::fileNameOf(path);
    const std::string folder = platform::folderOf(path);
    if (!currentFolder.empty() && folder == currentFolder) return title;
    // An empty path returns here, so path[0] below is never read on an empty string.
    if (path.size() <= maxLength) return path;

    // Split into folders; keep the first one, then "...", then as many of
    // the last folders as fit before the title.
    std::vector<std::string> parts;
    size_t start = path[0] == '/' ? 1 : 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (slash == std::string::npos) break;
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    const std::string root = (path[0] == '/' ? "/" : "") + (parts.empty() ? std::string() : parts.front() + "/");
    std::string tail = title;
    std::string best = root + ".../" + title;
    // Adds folders from the end while the result fits; parts[0] is already in root. Example:
    // "/a/bb/cc/dd/file.png" with maxLength 16 gives "/a/.../file.png", since adding "dd" would
    // make 18 characters.
    for (size_t i = parts.size(); i-- > 1;) {
        const std::string longer = parts[i] + "/" + tail;
        if ((root + ".../" + longer).size() > maxLength) break;
        tail = longer;
        best = root + ".../" + tail;
    }
    if (best.size() > maxLength) {
        best = ".../" + title;
        if (best.size() > maxLength) best = title;
    }
    return best;
}

std::vector<std::string> RecentFileList::menuTexts(const std::string& currentFolder) const {
    std::vector<std::string> texts;
    for (int k = 0; k < kSlots && !slots_[size_t(k)].empty(); ++k) {
        std::string name = abbreviatedPath(slots_[size_t(k)], currentFolder);
        std::string doubled;
        for (char c : name) {
            doubled += c;
            // A single & would mark a mnemonic, so it is doubled to show literally.
            if (c == '&') doubled += '&';
        }
        // (k + 1) % 10 gives slot 9 the key &0 and slot 10 the key &1 again.
        texts.push_back("&" + std::to_string((k + 1) % 10) + " " + doubled);
    }
    return texts;
}

bool RecentFileList::openSlot(int k, const std::function<bool(const std::string&)>& open) {
    if (k < 0 || k >= kSlots || slots_[size_t(k)].empty()) return false;
    // Copied, as open may change the slots.
    const std::string path = slots_[size_t(k)];
    if (open(path)) return true;
    // The opener may have moved the path to the front; drop it wherever it is.
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[size_t(i)] == path) {
            remove(i);
            break;
        }
    }
    return false;
}

void RecentFileList::load(SettingsStore& store) {
    // A missing key reads as an empty slot.
    for (int k = 0; k < kSlots; ++k)
        slots_[size_t(k)] = store.getString("Recent File List", "File" + std::to_string(k + 1), "");
}

void RecentFileList::save(SettingsStore& store) const {
    for (int k = 0; k < kSlots; ++k)
        store.putString("Recent File List", "File" + std::to_string(k + 1), slots_[size_t(k)]);
}

}  // namespace pixmara
