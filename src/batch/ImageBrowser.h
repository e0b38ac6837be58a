#pragma once
// The "Browse Files" window's state and rules, without the window: the
// folder shown, its file table, the grid and scroll position, the
// selection with its status text, Find, the file operations with their
// Undo, and Open's path and settings. The window draws it and forwards
// the user's input; thumbnails are the window's business.
//
// The browser keeps its own absolute folder rather than changing the
// process's current folder, which other windows rely on.

#include <optional>
#include <string>
#include <vector>

#include "batch/BrowserFileOperations.h"
#include "batch/BrowserFileTable.h"
#include "batch/BrowserGrid.h"
#include "batch/BrowserSettings.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

class ImageBrowser {
public:
    explicit ImageBrowser(platform::Prompter& prompter);

    // Opening: the "Browse" settings, the folder they name (the current
    // folder when empty or gone), its table.
    void open(SettingsStore& settings);

    // The folder shown, absolute.
    const std::string& folder() const { return folder_; }
    // Shows another folder (relative to the one shown); false, changing
    // nothing, when it is not a folder that can be read.
    bool setFolder(const std::string& path);
    // Reads the folder's table again, keeping the selected name selected
    // when it is still there.
    void refill();
    // Counts the fills: thumbnails made for an older fill are stale.
    int fillNumber() const { return fills_; }

    const std::vector<BrowserEntry>& entries() const { return entries_; }
    int entryCount() const { return int(entries_.size()); }
    void setPictureSize(int entry, int width, int height);
    // The same for the entry of this name, wherever it is now.
    void setPictureSize(const std::string& name, int width, int height);

    BrowserGrid& grid() { return grid_; }
    const BrowserGrid& grid() const { return grid_; }
    // A new column or row count (brought into 1..25); the selection moves
    // to the first entry shown.
    void setColumns(int columns);
    void setRows(int rows);
    int columns() const { return grid_.columns(); }
    int rows() const { return grid_.rows(); }
    bool showNames() const { return settings_.names; }
    void setShowNames(bool names) { settings_.names = names; }

    int scroll() const { return scroll_; }
    int maxScroll() const { return grid_.maxScroll(entryCount()); }
    void setScroll(int position);
    int firstShown() const { return grid_.firstShown(scroll_); }
    // The entries the grid shows now, first to last.
    std::vector<int> shownEntries() const;

    int selected() const { return selected_; }
    void select(int entry);  // -1 (or any entry not in the table) clears it
    // A click at a point of the grid: selects the entry there or clears.
    void clickAt(int x, int y);
    // "name    Size: WxH" for the selected entry, "" without one.
    std::string statusText() const;

    // The commands of the window's buttons; each asks through the
    // prompter and re-reads the table after a change.
    void find();
    void renameSelected();
    void copySelected();
    void deleteSelected();
    void undo();
    const LastBrowserOperation& lastOperation() const { return operations_.last(); }

    // Open: the selected file's path (folder and name joined with "/",
    // neither changing case) after storing the "Browse" settings; nothing,
    // storing nothing, without a selection.
    std::optional<std::string> openSelected(SettingsStore& settings);

private:
    void fill();
    const std::string* selectedName() const;

    platform::Prompter& prompter_;
    BrowserSettings settings_;
    std::string folder_;
    std::vector<BrowserEntry> entries_;
    BrowserGrid grid_;
    BrowserFileOperations operations_;
    int scroll_ = 0;
    int selected_ = -1;
    int fills_ = 0;
};

}  // namespace pixmara
