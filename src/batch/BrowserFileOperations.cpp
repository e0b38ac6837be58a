/*
 * Carries out the browser's Rename, Copy and Delete on plain names within one folder. Each asks
 * through the prompter first and works through renameWithoutReplacing or copyToNewFile, so no
 * existing file is overwritten; Delete is itself a rename onto the backup name. A success records
 * the operation and its folder for Undo; a failure shows a "Status" warning and keeps the earlier
 * record. Undo applies the inverse in the recorded folder and then clears the record.
 */
#include "batch/BrowserFileOperations.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "batch/BrowserDialogs.h"
#include "batch/BrowserFileTable.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

constexpr const char* kStatus = "Status";
constexpr const char* kQuestion = "Question";

// A name the browser may give a file of its folder: not empty, no folder
// part, not the folder itself or its parent.
bool isPlainName(const std::string& name) {
    // An embedded '\0' is refused because c_str() would cut the name there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link still counts as existing and is
    // never written over.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Owns one file descriptor and closes it on destruction. close() reports the result of closing and
// leaves -1, so the destructor then does nothing.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Repeats write until every byte is out, retrying on EINTR; a write of zero bytes or any other
// error returns false.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool copyContents(int from, int to) {
    // Copies in 64 KiB chunks until read returns 0 at end of file, retrying reads interrupted by
    // EINTR.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, buffer.data(), size_t(n))) return false;
    }
}

}  // namespace

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    // EEXIST and other errors end the attempt here; only EINVAL or ENOSYS, meaning the no-replace
    // flag is unsupported, go on to the fallbacks.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link cannot
    // replace either; the last resort looks first.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // If the old name cannot be removed, the new link is removed again, so the file keeps only
        // its old name.
        if (::unlink(from.c_str()) == 0) return true;
        ::unlink(to.c_str());
        return false;
    }
    // A link refused because the target exists ends here; otherwise a plain rename is tried once
    // the target is seen to be absent.
    if (errno == EEXIST || exists(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool copyToNewFile(const std::string& from, const std::string& to) {
    // Fails early on an existing target; the final no-replace rename still refuses a target that
    // appears later.
    if (exists(to)) return false;
    // Non-blocking, so a FIFO named like a picture does not hang the window.
    Descriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    // Only a regular file is copied; directories, devices and FIFOs are refused.
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int flags = ::fcntl(source.get(), F_GETFL);
    // Once the source is known to be a regular file, blocking reads are restored for the copy
    // loop.
    if (flags >= 0) ::fcntl(source.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string temporary = platform::folderOf(to);
    // The temporary file sits in the target's folder so the last step is a rename on the same file
    // system. Example: "/pics/b.png" gives "/pics/.pixmara-copy-XXXXXX", whose X's mkostemp
    // replaces; a target with no folder part uses ".".
    temporary = (temporary.empty() ? std::string(".") : temporary) + "/.pixmara-copy-XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    Descriptor target(::mkostemp(pattern.data(), O_CLOEXEC));
    if (target.get() < 0) return false;
    // Keeps the name mkostemp filled in, needed to rename the temporary file or to remove it.
    const std::string written(pattern.data());
    // Permission bits follow the source, and fsync puts the data on disk before the file gets its
    // final name.
    const bool copied = copyContents(source.get(), target.get()) && ::fchmod(target.get(), info.st_mode & 07777) == 0 &&
                        ::fsync(target.get()) == 0;
    // Closing before the rename lets a close error count as a failure; any failure removes the
    // temporary file.
    if (!target.close() || !copied || !renameWithoutReplacing(written, to)) {
        ::unlink(written.c_str());
        return false;
    }
    return true;
}

std::string BrowserFileOperations::pathOf(const std::string& name) const { return joinBrowserPath(folder_, name); }

void BrowserFileOperations::fail(const char* text) { prompter_.message(kStatus, text, platform::Icon::Warning); }

bool BrowserFileOperations::askNewName(const std::string& label, const std::string& name, std::string& chosen) {
    FileOperationDialog dialog;
    dialog.label = label;
    dialog.name = name;
    if (!prompter_.run(dialog)) return false;
    chosen = dialog.name;
    return true;
}

bool BrowserFileOperations::rename(const std::string& name) {
    std::string chosen;
    // The dialog starts with the current name; Cancel returns false without a message.
    if (!askNewName("Rename " + name + " as:", name, chosen)) return false;
    if (!isPlainName(chosen) || !renameWithoutReplacing(pathOf(name), pathOf(chosen))) {
        fail("Renaming failed. Check that the file name does not already exist.");
        return false;
    }
    // Both names are kept so Undo can rename the file back.
    last_ = {BrowserOperation::Rename, name, chosen};
    lastFolder_ = folder_;
    return true;
}

bool BrowserFileOperations::copy(const std::string& name) {
    std::string chosen;
    if (!askNewName("Copy " + name + " to:", name, chosen)) return false;
    if (!isPlainName(chosen) || !copyToNewFile(pathOf(name), pathOf(chosen))) {
        fail("Copying failed. Check that the file name does not already exist.");
        return false;
    }
    // A copy needs only the new name, which Undo deletes.
    last_ = {BrowserOperation::Copy, {}, chosen};
    lastFolder_ = folder_;
    return true;
}

bool BrowserFileOperations::remove(const std::string& name) {
    if (prompter_.ask(kQuestion, "Are you sure you want to delete file " + name + "?", platform::Buttons::YesNo) !=
        platform::Answer::Yes)
        return false;
    const std::string backup = pathOf(kBrowserBackupName);
    // The previous backup is deleted first because renameWithoutReplacing refuses an existing
    // target; a missing backup (ENOENT) counts as cleared.
    const bool cleared = ::unlink(backup.c_str()) == 0 || errno == ENOENT;
    // The backup file itself cannot be deleted this way, since it would then be renamed onto its
    // own name.
    if (!isPlainName(name) || name == kBrowserBackupName || !cleared ||
        !renameWithoutReplacing(pathOf(name), backup)) {
        fail("Deletion failed.");
        return false;
    }
    last_ = {BrowserOperation::Delete, name, {}};
    lastFolder_ = folder_;
    return true;
}

bool BrowserFileOperations::undo() {
    // Paths are built in the folder the operation was done in, so Undo still works after
    // setFolder.
    const std::string folder = lastFolder_;
    auto at = [&folder](const std::string& name) { return joinBrowserPath(folder, name); };
    switch (last_.kind) {
    case BrowserOperation::None:
        return false;
    case BrowserOperation::Copy:
        if (prompter_.ask(kQuestion, "Are you sure you want to undo the copy?", platform::Buttons::YesNo) !=
            platform::Answer::Yes)
            return false;
        // Undoing a copy deletes the copy.
        if (::unlink(at(last_.newName).c_str()) != 0) {
            fail("Deletion failed.");
            return false;
        }
        break;
    case BrowserOperation::Rename:
        if (prompter_.ask(kQuestion, "Are you sure you want to undo the rename?", platform::Buttons::YesNo) !=
            platform::Answer::Yes)
            return false;
        if (!renameWithoutReplacing(at(last_.newName), at(last_.oldName))) {
            fail("Rename failed.");
            return false;
        }
        break;
    case BrowserOperation::Delete:
        if (prompter_.ask(kQuestion, "Are you sure you want to undo the deletion?", platform::Buttons::YesNo) !=
            platform::Answer::Yes)
            return false;
        // The backup is renamed back; this fails if a file with the old name has appeared since.
        if (!renameWithoutReplacing(at(kBrowserBackupName), at(last_.oldName))) {
            fail("Rename failed.");
            return false;
        }
        break;
    }
    // Taken back: a second Undo has nothing left to do.
    last_ = {};
    return true;
}

}  // namespace pixmara
