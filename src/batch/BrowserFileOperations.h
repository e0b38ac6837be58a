#pragma once
// The browser's file operations on the files of its folder: Rename, Copy
// and Delete, each remembered as the one operation Undo can take back.
// Delete keeps the file as "_backup_.bak" in the same folder, replacing
// the backup of the delete before it.
//
// Unlike a plain rename or copy, neither ever replaces another file: a
// replaced file could not be brought back by Undo. A copy is written
// whole to a temporary file first, so a failed copy leaves nothing behind.

#include <string>
#include <utility>

#include "platform/Prompter.h"

namespace pixmara {

inline constexpr const char* kBrowserBackupName = "_backup_.bak";

enum class BrowserOperation { None, Copy, Rename, Delete };

struct LastBrowserOperation {
    BrowserOperation kind = BrowserOperation::None;
    std::string oldName;  // rename and delete: the name the file had
    std::string newName;  // copy: the copy; rename: the new name
};

class BrowserFileOperations {
public:
    BrowserFileOperations(std::string folder, platform::Prompter& prompter)
        : folder_(std::move(folder)), prompter_(prompter) {}

    // The folder changed: the operations act there from now on. The
    // remembered operation stays with the folder it was done in.
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }
    const LastBrowserOperation& last() const { return last_; }

    // Each asks through the prompter (the "File Operation" dialog or a
    // question), does the work and reports a failure itself. True when a
    // file changed.
    bool rename(const std::string& name);
    bool copy(const std::string& name);
    bool remove(const std::string& name);
    bool undo();

private:
    std::string pathOf(const std::string& name) const;
    bool askNewName(const std::string& label, const std::string& name, std::string& chosen);
    void fail(const char* text);

    std::string folder_;
    platform::Prompter& prompter_;
    LastBrowserOperation last_;
    std::string lastFolder_;  // where the remembered operation was done
};

// File primitives on full paths, for the operations above.
// Renames without ever replacing an existing file.
bool renameWithoutReplacing(const std::string& from, const std::string& to);
// Copies a regular file to a new file that must not exist yet.
bool copyToNewFile(const std::string& from, const std::string& to);

}  // namespace pixmara
