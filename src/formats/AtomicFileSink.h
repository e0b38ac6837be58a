#pragma once
// A file written as it is encoded: the bytes go to a platform::AtomicFile
// (a temporary file beside the target, renamed over it by commit(), with
// its rules for links, permissions and read-only files), so a failed save
// leaves the old file as it was. Encoders write through a ByteWriter over
// this sink, so a large picture is never held twice.

#include <string>

#include "image/ByteStream.h"
#include "platform/FileIO.h"

namespace pixmara {

class AtomicFileSink final : public ByteSink {
public:
    explicit AtomicFileSink(const std::string& path) : file_(path) {}
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    bool append(const uint8_t* data, size_t n) override;
    bool writeAt(uint64_t pos, const uint8_t* data, size_t n) override;
    bool readAt(uint64_t pos, uint8_t* data, size_t n) override;
    // Makes the file durable and renames it over the target. False on any
    // failure, including an earlier failed write.
    bool commit() { return !failed_ && file_.commit(); }
    // Why the file could not be written ("permission denied"); empty when
    // nothing failed here (an encoder may still have refused).
    const std::string& failure() const { return file_.failure(); }

private:
    platform::AtomicFile file_;
    uint64_t end_ = 0;
    bool failed_ = false;
};

// Encodes into the file at `path` through `encode(ByteWriter&)`, replacing
// the file only when encoding and writing both succeed. On failure `why`
// gets the system's reason when the file was the cause.
template <typename Encode>
bool writeFileStreamed(const std::string& path, Encode encode, std::string* why = nullptr) {
    AtomicFileSink sink(path);
    ByteWriter out(&sink);
    const bool ok = sink.isOpen() && encode(out) && out.finish() && sink.commit();
    if (!ok && why) *why = sink.failure();
    return ok;
}

}  // namespace pixmara
