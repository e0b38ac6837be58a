/*
 * Connects libtiff's client I/O callbacks to a TiffMemory cursor. Reads come from the input span,
 * or, when writing, from bytes already in the ByteWriter. Writes overwrite bytes already written
 * or append new ones, and seeks only move pos. Every position is relative to base, so a TIFF
 * written after earlier output still has offsets that start at zero. openTiffInMemory installs the
 * callbacks with silent message handlers and a 1 GiB cap per allocation; libtiff keeps the
 * TiffMemory's address, so the object must outlive the returned handle.
 */
#include "formats/codecs/TiffMemoryIo.h"

#include <algorithm>
#include <cstring>

namespace pixmara {

namespace {

TiffMemory& memoryOf(thandle_t handle) { return *static_cast<TiffMemory*>(handle); }

// While writing, the size is the number of bytes written since opening; while reading, it is the
// input span's length.
uint64_t sizeOf(const TiffMemory& m) { return m.output ? m.output->size() - m.base : m.input.size(); }

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
    TiffMemory& m = memoryOf(handle);
    if (size <= 0) return 0;
    const uint64_t total = sizeOf(m);
    // A read at or past the end returns 0 bytes, which libtiff takes as end of file.
    if (m.pos >= total) return 0;
    const uint64_t n = std::min<uint64_t>(uint64_t(size), total - m.pos);
    if (m.output) {
        // When writing, reads come back from the bytes already emitted; a failed readAt returns
        // -1.
        if (!m.output->readAt(size_t(m.base + m.pos), buffer, size_t(n))) return -1;
    } else {
        std::memcpy(buffer, m.input.data() + m.pos, size_t(n));
    }
    m.pos += n;
    return tmsize_t(n);
}

tmsize_t writeProc(thandle_t handle, void* buffer, tmsize_t size) {
    TiffMemory& m = memoryOf(handle);
    if (!m.output || size < 0) return -1;
    const uint64_t end = m.pos + uint64_t(size);
    // Writes that would end past 5 GiB (2^32 + 2^30) fail.
    if (end > (uint64_t(1) << 32) + (uint64_t(1) << 30)) return -1;
    const uint64_t have = sizeOf(m);
    // A seek past the end is filled with zero bytes before the data is written.
    if (m.pos > have) m.output->fill(0, size_t(m.pos - have));
    // Bytes before the end are written again; the rest is appended.
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // With 100 bytes written, pos 90 and size 20, 10 bytes overwrite and 10 are appended.
    const uint64_t again = m.pos < have ? std::min<uint64_t>(uint64_t(size), have - m.pos) : 0;
    if (again) m.output->writeAt(size_t(m.base + m.pos), bytes, size_t(again));
    if (uint64_t(size) > again) m.output->write(bytes + again, size_t(uint64_t(size) - again));
    m.pos = end;
    return size;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    TiffMemory& m = memoryOf(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR) base = m.pos;
    else if (whence == SEEK_END) base = sizeOf(m);
    const uint64_t target = base + offset;
    // Targets beyond 2^40 are refused.
    if (target > (uint64_t(1) << 40)) return toff_t(-1);
    m.pos = target;
    return m.pos;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return sizeOf(memoryOf(handle)); }
// Declining the mapping makes libtiff read through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// Returning 1 marks the message as handled, so nothing is printed.
int dropMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

}  // namespace

TiffPtr openTiffInMemory(TiffMemory& memory, const char* mode) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), dropMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropMessage, nullptr);
    // No single libtiff allocation may exceed 1 GiB.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(1) << 30);
    return TiffPtr(TIFFClientOpenExt("memory", mode, &memory, readProc, writeProc, seekProc, closeProc, sizeProc,
                                     mapProc, unmapProc, options.get()));
}

}  // namespace pixmara
