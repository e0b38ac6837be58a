#pragma once
// Whole-file reading and atomic writing.
//
// Reading takes regular files only (a folder, a FIFO or a device fails at
// once, without blocking) and refuses a file larger than the limit before
// allocating anything.
//
// A write goes to a temporary file in the target's folder and is renamed
// over the target, so a failed save leaves the old file exactly as it was.
// The rename never gets around permissions: a file the user could not write
// is not replaced, a symbolic link is written through to the file it points
// at, and the file keeps its mode.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixmara::platform {

// Large enough for the biggest picture any reader accepts (2^28 pixels of
// four bytes), small enough to hold in memory.
inline constexpr uint64_t kMaxReadBytes = uint64_t(1) << 30;

enum class ReadFault { None, CannotOpen, NotFound, PermissionDenied, NotAFile, TooLarge, ReadFailed };
// "no such file", "permission denied", "not a regular file", "too large" ...
const char* describeReadFault(ReadFault fault);
// The same as a sentence for a message: "No such file."
std::string readFaultSentence(ReadFault fault);

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, ReadFault* fault = nullptr,
                                                  uint64_t limit = kMaxReadBytes);
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// A replacement of the file at `path`, written to a temporary file beside
// the real target and renamed over it by commit(). The target is the file a
// plain write would reach (symbolic links followed); an existing target that
// is not a regular file, or that the user may not write, is refused (the
// file stays closed). The replacement keeps the old file's permissions.
// Without commit() the temporary file is removed and the old file stays.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    bool commit();
    // Why the file could not be made or committed, as the system said it
    // ("permission denied"); empty when nothing failed or the cause is unknown.
    const std::string& failure() const { return failure_; }
    // A write through descriptor() failed with errno.
    void writeFailed(int error);

private:
    std::string target_, temporary_, failure_;
    unsigned mode_ = 0644;
    int fd_ = -1;
};

// The file a write to `path` ends in: symbolic links followed (also a
// link to a file that does not exist yet); `path` itself otherwise.
std::string writeTargetOf(const std::string& path);

// Whether the user running the program may write the existing file at
// `path` (the check a plain write would meet). Tests replace it, since a
// test run as root may write anything; the guard puts the old one back.
using WriteAccessCheck = std::function<bool(const std::string& path)>;
bool mayWriteExistingFile(const std::string& path);
class ScopedWriteAccessCheck {
public:
    explicit ScopedWriteAccessCheck(WriteAccessCheck check);
    ~ScopedWriteAccessCheck();
    ScopedWriteAccessCheck(const ScopedWriteAccessCheck&) = delete;
    ScopedWriteAccessCheck& operator=(const ScopedWriteAccessCheck&) = delete;

private:
    WriteAccessCheck previous_;
};

// Creates the folder and every missing folder above it; true when it
// exists afterwards.
bool makeFolders(const std::string& path);

// Path helpers on "/"-separated paths.
std::string folderOf(const std::string& path);     // up to the last "/", without it
std::string fileNameOf(const std::string& path);   // after the last "/"
std::string extensionOf(const std::string& path);  // lower-cased, without the dot; "" if none
std::string homeFolder();
std::string toLowerAscii(std::string text);
std::string toUpperAscii(std::string text);
bool folderExists(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace pixmara::platform
