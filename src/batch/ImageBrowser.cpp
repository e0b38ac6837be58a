/*
 * Holds the state of a folder browser: the folder shown, its entries, the selection, the scroll
 * position and the grid size. open and setFolder resolve a folder against the current one and move
 * to it only when it can be opened. fill then rereads the folder and resets the selection and
 * scroll. After a file operation, refill rereads it too, but keeps the picture sizes already
 * learnt and the selected name. openSelected stores the folder and grid into the settings and
 * returns the full path of the selected file.
 */
#include "batch/ImageBrowser.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "batch/BrowserDialogs.h"

namespace pixmara {

namespace {

// Falls back to "/" when the current folder cannot be read.
std::string currentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

// The absolute, tidied form of `path` seen from `base`.
std::string absoluteFrom(const std::string& base, const std::string& path) {
    // "base/x/../y/" becomes "base/y": trailing slashes are removed, but a bare "/" stays.
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::path(base) / p;
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool isReadableFolder(const std::string& path) {
    // A folder counts as readable only when opendir succeeds; the unique_ptr closes it again at
    // once.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
    return dir != nullptr;
}

}  // namespace

// The operations start with no folder; fill gives them one.
ImageBrowser::ImageBrowser(platform::Prompter& prompter) : prompter_(prompter), operations_({}, prompter) {}

void ImageBrowser::open(SettingsStore& settings) {
    settings_ = BrowserSettings::load(settings);
    grid_.setColumns(settings_.columns);
    grid_.setRows(settings_.rows);
    const std::string current = currentFolder();
    folder_ = current;
    // A stored relative path is taken from the current folder. A stored folder that cannot be
    // opened leaves the current folder shown.
    if (!settings_.path.empty()) {
        const std::string stored = absoluteFrom(current, settings_.path);
        if (isReadableFolder(stored)) folder_ = stored;
    }
    fill();
}

bool ImageBrowser::setFolder(const std::string& path) {
    if (path.empty()) return false;
    // A relative path is taken from the folder shown.
    const std::string target = absoluteFrom(folder_.empty() ? currentFolder() : folder_, path);
    if (!isReadableFolder(target)) return false;
    folder_ = target;
    fill();
    return true;
}

void ImageBrowser::fill() {
    operations_.setFolder(folder_);
    entries_ = readBrowserFolder(folder_);
    selected_ = -1;
    scroll_ = 0;
    // Counts every full reread of the folder.
    ++fills_;
}

void ImageBrowser::refill() {
    const std::string keep = selectedName() ? *selectedName() : std::string();
    std::vector<BrowserEntry> fresh = readBrowserFolder(folder_);
    // Sizes already learnt stay with their names.
    for (BrowserEntry& entry : fresh) {
        // The lower_bound lookup relies on the entries being in name order.
        auto known = std::lower_bound(entries_.begin(), entries_.end(), entry.name,
                                      [](const BrowserEntry& e, const std::string& n) { return e.name < n; });
        if (known != entries_.end() && known->name == entry.name) entry = *known;
    }
    entries_ = std::move(fresh);
    selected_ = -1;
    // The selection is found again by name. When the selected file is gone, the selection stays
    // -1.
    for (int i = 0; i < entryCount(); ++i)
        if (!keep.empty() && entries_[size_t(i)].name == keep) selected_ = i;
    // The scroll position is kept, but cut back when the folder now holds fewer entries.
    scroll_ = std::min(scroll_, maxScroll());
}

void ImageBrowser::setPictureSize(int entry, int width, int height) {
    // An index out of range is ignored.
    if (entry < 0 || entry >= entryCount()) return;
    BrowserEntry& e = entries_[size_t(entry)];
    e.width = width;
    e.height = height;
    e.sizeKnown = true;
}

void ImageBrowser::setPictureSize(const std::string& name, int width, int height) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const BrowserEntry& e, const std::string& n) { return e.name < n; });
    if (at != entries_.end() && at->name == name) setPictureSize(int(at - entries_.begin()), width, height);
}

void ImageBrowser::setColumns(int columns) {
    grid_.setColumns(columns);
    settings_.columns = grid_.columns();
    scroll_ = std::min(scroll_, maxScroll());
    // A change to the grid selects the first entry shown, or nothing in an empty folder.
    select(firstShown());
}

void ImageBrowser::setRows(int rows) {
    grid_.setRows(rows);
    settings_.rows = grid_.rows();
    scroll_ = std::min(scroll_, maxScroll());
    select(firstShown());
}

void ImageBrowser::setScroll(int position) { scroll_ = std::clamp(position, 0, maxScroll()); }

std::vector<int> ImageBrowser::shownEntries() const {
    std::vector<int> shown;
    const int first = firstShown();
    // Lists up to cellsShown entries starting at firstShown, and fewer near the end.
    for (int i = first; i < std::min(entryCount(), first + grid_.cellsShown()); ++i) shown.push_back(i);
    return shown;
}

void ImageBrowser::select(int entry) { selected_ = entry >= 0 && entry < entryCount() ? entry : -1; }

// A click that hits no entry clears the selection.
void ImageBrowser::clickAt(int x, int y) { select(grid_.hit(x, y, firstShown(), entryCount()).value_or(-1)); }

const std::string* ImageBrowser::selectedName() const {
    return selected_ >= 0 && selected_ < entryCount() ? &entries_[size_t(selected_)].name : nullptr;
}

std::string ImageBrowser::statusText() const {
    if (!selectedName()) return {};
    const BrowserEntry& e = entries_[size_t(selected_)];
    // The size is printed as stored, whether or not sizeKnown is set.
    return e.name + "    Size: " + std::to_string(e.width) + "x" + std::to_string(e.height);
}

void ImageBrowser::find() {
    SearchDialog dialog;
    for (const BrowserEntry& e : entries_) dialog.names.push_back(e.name);
    if (!prompter_.run(dialog)) return;
    for (int i = 0; i < entryCount(); ++i) {
        // Only an exact name matches. With no match, the selection and scroll stay as they were.
        if (entries_[size_t(i)].name != dialog.text) continue;
        select(i);
        scroll_ = grid_.scrollFor(i, entryCount());
        return;
    }
}

void ImageBrowser::renameSelected() {
    const std::string* name = selectedName();
    if (!name) return;
    // The name is copied because it points into entries_, which refill replaces.
    const std::string old = *name;
    if (!operations_.rename(old)) return;
    refill();
    // The renamed file stays selected under its new name.
    const std::string renamed = operations_.last().newName;
    // This replaces the selection that refill restored under the old name.
    for (int i = 0; i < entryCount(); ++i)
        if (entries_[size_t(i)].name == renamed) selected_ = i;
}

void ImageBrowser::copySelected() {
    // The folder is reread only when the operation reports success.
    if (const std::string* name = selectedName(); name && operations_.copy(*name)) refill();
}

void ImageBrowser::deleteSelected() {
    if (const std::string* name = selectedName(); name && operations_.remove(*name)) refill();
}

void ImageBrowser::undo() {
    if (operations_.undo()) refill();
}

std::optional<std::string> ImageBrowser::openSelected(SettingsStore& settings) {
    const std::string* name = selectedName();
    // Nothing is stored in the settings when no file is selected.
    if (!name) return std::nullopt;
    BrowserSettings stored = settings_;
    stored.path = folder_;
    stored.columns = grid_.columns();
    stored.rows = grid_.rows();
    stored.store(settings);
    return joinBrowserPath(folder_, *name);
}

}  // namespace pixmara
