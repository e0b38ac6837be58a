#include "formats/AtomicFileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/FileIO.h"

namespace pixmara {

AtomicFileSink::AtomicFileSink(std::string path) : path_(std::move(path)) {
    const std::string folder = platform::folderOf(path_);
    temporary_ = (folder.empty() ? std::string(".") : folder) + "/." + platform::fileNameOf(path_) + ".XXXXXX";
    fd_ = mkstemp(temporary_.data());
}

AtomicFileSink::~AtomicFileSink() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
}

bool AtomicFileSink::writeAt(uint64_t pos, const uint8_t* data, size_t n) {
    while (!failed_ && n > 0) {
        const ssize_t done = ::pwrite(fd_, data, n, off_t(pos));
        if (done <= 0) failed_ = true;
        else data += done, n -= size_t(done), pos += uint64_t(done);
    }
    if (pos > end_) end_ = pos;
    return !failed_;
}

bool AtomicFileSink::append(const uint8_t* data, size_t n) { return writeAt(end_, data, n); }

bool AtomicFileSink::readAt(uint64_t pos, uint8_t* data, size_t n) {
    while (n > 0) {
        const ssize_t done = ::pread(fd_, data, n, off_t(pos));
        if (done <= 0) return false;
        data += done, n -= size_t(done), pos += uint64_t(done);
    }
    return true;
}

bool AtomicFileSink::commit() {
    if (fd_ < 0 || failed_) return false;
    // Keep the old file's permissions; a new file gets the usual 0644.
    struct stat st {};
    const mode_t mode = ::stat(path_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok) ok = ::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(temporary_.c_str());
    return ok;
}

}  // namespace pixmara
