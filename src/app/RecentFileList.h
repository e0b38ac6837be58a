#pragma once
// The 16 most recently opened files, slot 0 the most recent.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pixmara {

class SettingsStore;

class RecentFileList {
public:
    static constexpr int kSlots = 16;
    static constexpr int kFirstCommand = 57616;

    void add(const std::string& path);
    const std::string& slot(int k) const { return slots_[size_t(k)]; }
    void remove(int k);

    // Menu items for the filled slots, from slot 0 to the first empty one:
    // "&1 name" ... "&9 name", "&0 name", "&1 name" ... with "&" doubled.
    std::vector<std::string> menuTexts(const std::string& currentFolder) const;

    // Opens slot k through `open`; a slot whose file fails to open is dropped.
    bool openSlot(int k, const std::function<bool(const std::string&)>& open);

    void load(SettingsStore& store);
    void save(SettingsStore& store) const;

private:
    std::array<std::string, kSlots> slots_{};
};

// The name a menu shows for a path: the file name when it lies in
// currentFolder, otherwise the path shortened to at most maxLength
// characters by replacing middle folders with "...", keeping the name.
std::string abbreviatedPath(const std::string& path, const std::string& currentFolder, size_t maxLength = 30);

}  // namespace pixmara
