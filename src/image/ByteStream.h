#pragma once
// Bounds-checked little-endian reading from a memory span, and appending
// writes to a byte vector. Every read reports failure instead of running
// past the end, so decoders can check each step.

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

class ByteWriter {
public:
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

    void write(const void* src, size_t n) {
        auto p = static_cast<const uint8_t*>(src);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    void write(std::span<const uint8_t> s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) {
        bytes_.push_back(uint8_t(v));
        bytes_.push_back(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    void i16(int16_t v) { u16(uint16_t(v)); }
    void fill(uint8_t value, size_t n) { bytes_.insert(bytes_.end(), n, value); }
    // Overwrites 4 bytes at an earlier position (for sizes known later).
    void patchU32(size_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[pos + i] = uint8_t(v >> (8 * i));
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace pixmara
