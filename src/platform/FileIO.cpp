/*
 * Reads whole regular files, refusing other kinds of file and oversized ones before allocating,
 * and replaces files through a hidden temporary file beside the real target. AtomicFile runs a
 * save in three stages: construction resolves links, checks the old file and creates the
 * temporary; the caller then writes on its descriptor; commit sets the mode, syncs, closes and
 * renames. The write-permission check is one replaceable function object that
 * ScopedWriteAccessCheck swaps in and restores.
 */
#include "platform/FileIO.h"

#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pixmara::platform {

namespace {

// A function-local static, so the default check and any swapped-in one share one slot. AT_EACCESS
// tests the effective user, as opening for writing would.
WriteAccessCheck& writeAccessCheck() {
    static WriteAccessCheck check = [](const std::string& path) {
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    };
    return check;
}

// Closes a descriptor when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// write may take fewer bytes than asked, so it loops; interrupted calls are retried, and a
// zero-byte write counts as failure so the loop cannot spin.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

const char* describeReadFault(ReadFault fault) {
    switch (fault) {
    case ReadFault::None: return "read";
    case ReadFault::CannotOpen: return "cannot be opened";
    case ReadFault::NotFound: return "no such file";
    case ReadFault::PermissionDenied: return "permission denied";
    case ReadFault::NotAFile: return "not a regular file";
    case ReadFault::TooLarge: return "too large";
    case ReadFault::ReadFailed: return "read error";
    }
    return "cannot be read";
}

std::string readFaultSentence(ReadFault fault) {
    std::string text = describeReadFault(fault);
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, ReadFault* fault, uint64_t limit) {
    ReadFault ignored;
    ReadFault& why = fault ? *fault : ignored;
    why = ReadFault::None;
    // Not blocking: opening a FIFO for reading would wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        switch (errno) {
            case EISDIR: why = ReadFault::NotAFile; break;
            case ENOENT:
            case ENOTDIR: why = ReadFault::NotFound; break;
            case EACCES:
            case EPERM: why = ReadFault::PermissionDenied; break;
            default: why = ReadFault::CannotOpen; break;
        }
        return std::nullopt;
    }
    struct stat st {};
    // A FIFO opened without blocking, a device or anything else that is not a regular file stops
    // here, before any read.
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = ReadFault::NotAFile;
        return std::nullopt;
    }
    // Checked before the vector is made, so an oversized file costs no allocation; a size exactly
    // at the limit passes.
    if (st.st_size < 0 || uint64_t(st.st_size) > limit) {
        why = ReadFault::TooLarge;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size_t(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = ReadFault::ReadFailed;
            return std::nullopt;
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += size_t(n);
    }
    // Trims the tail if the file shrank while being read; growth after fstat is not read.
    bytes.resize(done);
    return bytes;
}

std::string writeTargetOf(const std::string& path) {
    std::string target = path;
    // Follows a chain of links, as opening the path for writing would.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        // lstat's size is the length of the link text; a reported 0 falls back to 255, and the
        // extra byte shows when readlink filled the whole buffer.
        std::vector<char> buffer(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || size_t(n) >= buffer.size()) return target;
        const std::string link(buffer.data(), size_t(n));
        const std::string folder = folderOf(target);
        // A relative link counts from the link's own folder: "/a/b" pointing to "c/d" continues at
        // "/a/c/d".
        target = link.front() == '/' || folder.empty() ? link : folder + "/" + link;
    }
    // After 40 links the path reached so far is returned, which ends any loop of links.
    return target;
}

bool mayWriteExistingFile(const std::string& path) { return writeAccessCheck()(path); }

// Moves the current check into previous_ before installing the new one, and the destructor moves
// it back, so nested guards must end in reverse order.
ScopedWriteAccessCheck::ScopedWriteAccessCheck(WriteAccessCheck check) : previous_(std::move(writeAccessCheck())) {
    writeAccessCheck() = std::move(check);
}

ScopedWriteAccessCheck::~ScopedWriteAccessCheck() { writeAccessCheck() = std::move(previous_); }

namespace {

// strerror's text in the style of our messages: "no space left on device".
std::string errorText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : target_(writeTargetOf(path)) {
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        failure_ = S_ISDIR(old.st_mode) ? "it is a folder" : "not a regular file";
        return;
    }
    // The rename would replace a file the user may not write.
    if (exists && !mayWriteExistingFile(target_)) {
        failure_ = "the file is read-only";
        return;
    }
    // Keep the old file's permissions; a new file gets the usual 0644.
    if (exists) mode_ = old.st_mode & 07777;
    const std::string folder = folderOf(target_);
    // "/pics/cat.png" gives "/pics/.cat.png.XXXXXX"; mkstemp fills in the X's and creates the file
    // in the same folder, so the rename stays within one file system.
    temporary_ = (folder.empty() ? std::string(".") : folder) + "/." + fileNameOf(target_) + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        const int error = errno;
        // ENOENT here means the target's folder is missing; other errors keep the system's text.
        failure_ = error == ENOENT ? "no such folder" : "cannot write in the folder (" + errorText(error) + ")";
    }
}

void AtomicFile::writeFailed(int error) {
    if (failure_.empty()) failure_ = error ? errorText(error) : "the write stopped";
}

AtomicFile::~AtomicFile() {
    // commit sets fd_ to -1, so a committed file is neither closed twice nor unlinked here.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    // The mode is set and the data synced before the rename, so the renamed file already has its
    // final mode and its contents on disk.
    bool ok = ::fchmod(fd_, mode_t(mode_)) == 0 && ::fsync(fd_) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    // On failure the temporary is removed; after a successful rename it no longer exists under its
    // temporary name.
    if (!ok) {
        writeFailed(error);
        ::unlink(temporary_.c_str());
    }
    return ok;
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    AtomicFile file(path);
    // Each step runs only if the one before succeeded; on failure the destructor or commit removes
    // the temporary and the old file stays.
    return file.isOpen() && writeAll(file.descriptor(), bytes) && file.commit();
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    if (folderExists(path)) return true;
    const std::string parent = folderOf(path);
    if (!parent.empty() && parent != path && !folderExists(parent)) makeFolders(parent);
    // The folder existing afterwards also counts, for instance when it appeared meanwhile.
    return ::mkdir(path.c_str(), 0755) == 0 || folderExists(path);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "/a" gives "/", "a/b" gives "a", and a bare "name" gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const auto dot = name.rfind('.');
    // Looks at the file name only: "dir.v2/Photo.JPG" gives "jpg", and "dir.v2/README" gives "".
    return dot == std::string::npos ? std::string() : toLowerAscii(name.substr(dot + 1));
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

std::string toLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string toUpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

bool folderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace pixmara::platform
