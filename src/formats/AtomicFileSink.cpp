/*
 * Positioned writes and reads on the sink's temporary file, each repeated until the whole range is
 * moved. The first failed write marks the sink as failed and hands the reason to the file, so
 * later writes do nothing and commit() refuses.
 */
#include "formats/AtomicFileSink.h"

#include <unistd.h>

#include <cerrno>

namespace pixmara {

bool AtomicFileSink::writeAt(uint64_t pos, const uint8_t* data, size_t n) {
    while (!failed_ && n > 0) {
        const ssize_t done = ::pwrite(file_.descriptor(), data, n, off_t(pos));
        if (done <= 0) {
            failed_ = true;
            // A write of zero bytes sets no errno, so it is reported as ENOSPC.
            file_.writeFailed(done < 0 ? errno : ENOSPC);
        }
        else data += done, n -= size_t(done), pos += uint64_t(done);
    }
    if (pos > end_) end_ = pos;
    return !failed_;
}

bool AtomicFileSink::append(const uint8_t* data, size_t n) { return writeAt(end_, data, n); }

bool AtomicFileSink::readAt(uint64_t pos, uint8_t* data, size_t n) {
    while (n > 0) {
        const ssize_t done = ::pread(file_.descriptor(), data, n, off_t(pos));
        if (done <= 0) return false;
        data += done, n -= size_t(done), pos += uint64_t(done);
    }
    return true;
}

}  // namespace pixmara
