#pragma once
// Bounds-checked little-endian reading from a memory span, and appending
// writes to a byte vector or on to a sink. Every read reports failure
// instead of running past the end, so decoders can check each step.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace pixmara {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t position() const { return pos_; }
    size_t size() const { return data_.size(); }
    size_t remaining() const { return data_.size() - pos_; }
    bool seek(size_t pos) {
        if (pos > data_.size()) return false;
        pos_ = pos;
        return true;
    }
    bool skip(size_t n) {
        if (n > remaining()) return false;
        pos_ += n;
        return true;
    }
    bool read(void* dst, size_t n) {
        if (n > remaining()) return false;
        if (n) std::memcpy(dst, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    // A view of the next n bytes, advancing past them; empty on failure.
    std::span<const uint8_t> take(size_t n) {
        if (n > remaining()) return {};
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    bool u8(uint8_t& v) { return read(&v, 1); }
    bool u16(uint16_t& v) {
        uint8_t b[2];
        if (!read(b, 2)) return false;
        v = uint16_t(b[0] | (b[1] << 8));
        return true;
    }
    bool u32(uint32_t& v) {
        uint8_t b[4];
        if (!read(b, 4)) return false;
        v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = int32_t(u);
        return true;
    }
    bool i16(int16_t& v) {
        uint16_t u;
        if (!u16(u)) return false;
        v = int16_t(u);
        return true;
    }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

// Where a ByteWriter passes its bytes on (a file being written), so that
// a large output is never held whole in memory.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool append(const uint8_t* data, size_t n) = 0;
    // Bytes already passed on, written again or read back (for formats
    // that patch sizes and offsets once they are known).
    virtual bool writeAt(uint64_t pos, const uint8_t* data, size_t n) = 0;
    virtual bool readAt(uint64_t pos, uint8_t* data, size_t n) = 0;
};

// Appending writes into a byte vector. With a sink, the bytes are passed
// on whenever a few megabytes have gathered; bytes() then holds only those
// not yet passed on, and finish() passes on the rest.
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(ByteSink* sink) : sink_(sink) {}

    // Without a sink: everything written.
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return passedOn_ + bytes_.size(); }

    void write(const void* src, size_t n) {
        auto p = static_cast<const uint8_t*>(src);
        if (sink_ && n >= kPassOnSize) {
            // A large block goes on as it is, after what was held before it.
            passOn();
            if (!sink_->append(p, n)) failed_ = true;
            passedOn_ += n;
            return;
        }
        bytes_.insert(bytes_.end(), p, p + n);
        passOnWhenFull();
    }
    void write(std::span<const uint8_t> s) { write(s.data(), s.size()); }
    void u8(uint8_t v) {
        bytes_.push_back(v);
        passOnWhenFull();
    }
    void u16(uint16_t v) {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        write(b, 2);
    }
    void u32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        write(b, 4);
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void i16(int16_t v) { u16(uint16_t(v)); }
    void fill(uint8_t value, size_t n) {
        bytes_.insert(bytes_.end(), n, value);
        passOnWhenFull();
    }
    // Overwrites n earlier bytes at pos (pos + n <= size()).
    void writeAt(size_t pos, const void* src, size_t n) {
        auto p = static_cast<const uint8_t*>(src);
        if (pos < passedOn_) {
            const size_t early = std::min(n, passedOn_ - pos);
            if (!sink_->writeAt(pos, p, early)) failed_ = true;
            pos += early, p += early, n -= early;
        }
        if (n) std::memcpy(bytes_.data() + (pos - passedOn_), p, n);
    }
    // Reads n earlier bytes at pos (pos + n <= size()).
    bool readAt(size_t pos, void* dst, size_t n) const {
        auto p = static_cast<uint8_t*>(dst);
        if (pos < passedOn_) {
            const size_t early = std::min(n, passedOn_ - pos);
            if (!sink_->readAt(pos, p, early)) return false;
            pos += early, p += early, n -= early;
        }
        if (n) std::memcpy(p, bytes_.data() + (pos - passedOn_), n);
        return true;
    }
    // Overwrites 4 bytes at an earlier position (for sizes known later).
    void patchU32(size_t pos, uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        writeAt(pos, b, 4);
    }
    // Passes on what is left; false when the sink failed at any point.
    bool finish() {
        passOn();
        return !failed_;
    }

private:
    static constexpr size_t kPassOnSize = size_t(4) << 20;
    void passOnWhenFull() {
        if (sink_ && bytes_.size() >= kPassOnSize) passOn();
    }
    void passOn() {
        if (!sink_ || bytes_.empty()) return;
        if (!sink_->append(bytes_.data(), bytes_.size())) failed_ = true;
        passedOn_ += bytes_.size();
        bytes_.clear();
    }

    std::vector<uint8_t> bytes_;
    ByteSink* sink_ = nullptr;
    size_t passedOn_ = 0;
    bool failed_ = false;
};

}  // namespace pixmara
