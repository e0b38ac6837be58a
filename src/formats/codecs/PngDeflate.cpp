#include "formats/codecs/PngDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "formats/codecs/PngRowFilter.h"

namespace pixmara::png {

namespace {

// Below this size every filter choice is tried and the best level used.
constexpr size_t kSmallLimit = size_t(4) << 20;
constexpr size_t kIdatChunk = size_t(1) << 20;

// libdeflate levels: 6 matches zlib's default ratio at a fraction of the
// time; small pictures can afford the slowest, tightest level.
constexpr int kPhotoLevel = 6;
constexpr int kSmallLevel = 12;
constexpr int kLargePaletteLevel = 9;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void writeIdat(ByteWriter& out, const uint8_t* data, size_t size) {
    while (size > 0) {
        const size_t n = std::min(size, kIdatChunk);
        writeChunk(out, "IDAT", data, n);
        data += n, size -= n;
    }
}

// Filters every row into one buffer of height × (rowBytes + 1) bytes.
std::unique_ptr<uint8_t[]> filterAll(const RowSource& source, FilterChoice choice, size_t total) {
    std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[total]);
    if (!filtered) return nullptr;
    std::vector<uint8_t> raw(source.rowBytes);
    RowFilter filter(source.rowBytes, source.bytesPerPixel, choice);
    for (int y = 0; y < source.height; ++y) {
        source.row(y, raw.data());
        filter.filter(raw.data(), filtered.get() + size_t(y) * (source.rowBytes + 1));
    }
    return filtered;
}

struct Compressed {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

bool writeWhole(const RowSource& source, size_t total, ByteWriter& out) {
    const bool small = total <= kSmallLimit;
    const int level = small ? kSmallLevel : source.palette ? kLargePaletteLevel : kPhotoLevel;
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) return false;
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), total);

    // Palette rows often compress best unfiltered, photographs filtered;
    // where trying costs little, both are tried.
    std::vector<FilterChoice> choices{FilterChoice::Adaptive};
    if (small || source.palette) choices.push_back(FilterChoice::None);
    Compressed best;
    for (FilterChoice choice : choices) {
        const auto filtered = filterAll(source, choice, total);
        if (!filtered) return false;
        Compressed attempt{std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bound]), 0};
        if (!attempt.data) return false;
        attempt.size = libdeflate_zlib_compress(compressor.get(), filtered.get(), total, attempt.data.get(), bound);
        if (attempt.size == 0) return false;
        if (!best.data || attempt.size < best.size) best = std::move(attempt);
    }
    writeIdat(out, best.data.get(), best.size);
    return true;
}

struct ZStream {
    z_stream z{};
    bool open = false;
    ~ZStream() {
        if (open) deflateEnd(&z);
    }
};

// zlib, fed one filtered row at a time; IDAT chunks go out as the
// compressed data fills them.
bool writeInStrips(const RowSource& source, ByteWriter& out) {
    ZStream zs;
    if (deflateInit(&zs.z, 6) != Z_OK) return false;
    zs.open = true;
    std::vector<uint8_t> raw(source.rowBytes), filtered(source.rowBytes + 1), chunk(kIdatChunk);
    RowFilter filter(source.rowBytes, source.bytesPerPixel, FilterChoice::Adaptive);
    zs.z.next_out = chunk.data();
    zs.z.avail_out = uInt(chunk.size());
    auto drain = [&](int flush) {
        for (;;) {
            const int result = deflate(&zs.z, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (zs.z.avail_out == 0 || (flush == Z_FINISH && result == Z_STREAM_END)) {
                writeIdat(out, chunk.data(), chunk.size() - zs.z.avail_out);
                zs.z.next_out = chunk.data();
                zs.z.avail_out = uInt(chunk.size());
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : zs.z.avail_in == 0) return true;
        }
    };
    for (int y = 0; y < source.height; ++y) {
        source.row(y, raw.data());
        filter.filter(raw.data(), filtered.data());
        zs.z.next_in = filtered.data();
        zs.z.avail_in = uInt(filtered.size());
        if (!drain(Z_NO_FLUSH)) return false;
    }
    return drain(Z_FINISH);
}

}  // namespace

void writeChunk(ByteWriter& out, const char* type, const uint8_t* data, size_t size) {
    out.u8(uint8_t(size >> 24)), out.u8(uint8_t(size >> 16)), out.u8(uint8_t(size >> 8)), out.u8(uint8_t(size));
    out.write(type, 4);
    if (size) out.write(data, size);
    uint32_t crc = libdeflate_crc32(0, type, 4);
    if (size) crc = libdeflate_crc32(crc, data, size);
    out.u8(uint8_t(crc >> 24)), out.u8(uint8_t(crc >> 16)), out.u8(uint8_t(crc >> 8)), out.u8(uint8_t(crc));
}

bool writeImageData(const RowSource& source, ByteWriter& out, size_t wholeLimit) {
    if (source.height <= 0 || source.rowBytes == 0) return false;
    const size_t total = size_t(source.height) * (source.rowBytes + 1);
    return total <= wholeLimit ? writeWhole(source, total, out) : writeInStrips(source, out);
}

}  // namespace pixmara::png
