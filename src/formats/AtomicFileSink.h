#pragma once
// A file written as it is encoded: the bytes go to a temporary file in the
// target's folder, and commit() renames it over the target, so a failed
// save leaves the old file as it was (as platform::writeFileAtomically
// does for bytes held in memory). Encoders write through a ByteWriter
// over this sink, so a large picture is never held twice.

#include <string>

#include "image/ByteStream.h"

namespace pixmara {

class AtomicFileSink final : public ByteSink {
public:
    explicit AtomicFileSink(std::string path);
    ~AtomicFileSink() override;  // removes the temporary file unless committed
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool append(const uint8_t* data, size_t n) override;
    bool writeAt(uint64_t pos, const uint8_t* data, size_t n) override;
    bool readAt(uint64_t pos, uint8_t* data, size_t n) override;
    // Gives the file the old file's permissions (0644 when new), makes it
    // durable and renames it over the target. False on any failure.
    bool commit();

private:
    std::string path_, temporary_;
    int fd_ = -1;
    uint64_t end_ = 0;
    bool failed_ = false;
};

// Encodes into the file at `path` through `encode(ByteWriter&)`, replacing
// the file only when encoding and writing both succeed.
template <typename Encode>
bool writeFileStreamed(const std::string& path, Encode encode) {
    AtomicFileSink sink(path);
    if (!sink.isOpen()) return false;
    ByteWriter out(&sink);
    return encode(out) && out.finish() && sink.commit();
}

}  // namespace pixmara
