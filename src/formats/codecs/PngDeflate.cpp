#include "formats/codecs/PngDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "formats/codecs/DeflateJoin.h"
#include "formats/codecs/PngRowFilter.h"

namespace pixmara::png {

namespace {

constexpr size_t kIdatChunk = size_t(1) << 20;

// libdeflate levels: 6 matches zlib's default ratio at a fraction of the
// time; small pictures can afford a slow, tight level (12, the tightest,
// gains little more at twice the time).
constexpr int kPhotoLevel = 6;
constexpr int kPaletteLevel = 9;
constexpr int kSmallLevel = 11;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

void writeIdat(ByteWriter& out, const uint8_t* data, size_t size) {
    while (size > 0) {
        const size_t n = std::min(size, kIdatChunk);
        writeChunk(out, "IDAT", data, n);
        data += n, size -= n;
    }
}

// One strip of rows, filtered and deflated as a raw stream of its own.
struct Strip {
    int first = 0, end = 0;  // rows
    std::vector<uint8_t> deflated;
    uint32_t adler = 1;
    size_t length = 0;  // filtered bytes
    bool ok = false;
};

// What one worker keeps from strip to strip, so that its buffers are
// allocated and touched once.
struct Workspace {
    Compressor compressor;
    std::vector<uint8_t> raw, filtered, attempt;
};

// Filters rows [first, end) with the given choice into `filtered`.
void filterRows(const RowSource& source, int first, int end, FilterChoice choice, Workspace& work) {
    const size_t stride = source.rowBytes + 1;
    work.filtered.resize(size_t(end - first) * stride);
    work.raw.resize(source.rowBytes);
    RowFilter filter(source.rowBytes, source.bytesPerPixel, choice);
    if (first > 0) {
        source.row(first - 1, work.raw.data());
        filter.setPrevious(work.raw.data());
    }
    for (int y = first; y < end; ++y) {
        source.row(y, work.raw.data());
        filter.filter(work.raw.data(), work.filtered.data() + size_t(y - first) * stride);
    }
}

// Palette rows often compress best unfiltered, photographs filtered;
// where trying costs little, both are tried and the smaller kept.
std::vector<FilterChoice> choicesFor(const RowSource& source, bool small) {
    if (small || source.palette) return {FilterChoice::Adaptive, FilterChoice::None};
    return {FilterChoice::Adaptive};
}

void compressStrip(const RowSource& source, int level, bool small, bool last, Workspace& work, Strip& strip) {
    try {
        if (!work.compressor) work.compressor.reset(libdeflate_alloc_compressor(level));
        if (!work.compressor) return;
        for (FilterChoice choice : choicesFor(source, small)) {
            filterRows(source, strip.first, strip.end, choice, work);
            const size_t length = work.filtered.size();
            work.attempt.resize(libdeflate_deflate_compress_bound(work.compressor.get(), length));
            const size_t n = libdeflate_deflate_compress(work.compressor.get(), work.filtered.data(), length,
                                                         work.attempt.data(), work.attempt.size());
            if (n == 0) return;
            if (strip.deflated.empty() || n < strip.deflated.size()) {
                strip.deflated.assign(work.attempt.begin(), work.attempt.begin() + ptrdiff_t(n));
                strip.adler = libdeflate_adler32(1, work.filtered.data(), length);
                strip.length = length;
            }
        }
        strip.ok = last || makeContinuable(strip.deflated);
    } catch (const std::bad_alloc&) {
        strip.ok = false;
    }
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

bool writeImageData(const RowSource& source, ByteWriter& out, const DeflateLayout& layout) {
    if (source.height <= 0 || source.rowBytes == 0) return false;
    const size_t stride = source.rowBytes + 1;
    const bool small = size_t(source.height) * stride <= layout.smallLimit;
    const int level = small ? kSmallLevel : source.palette ? kPaletteLevel : kPhotoLevel;
    const int rowsPerStrip =
        small ? source.height : int(std::clamp<size_t>(layout.stripBytes / stride, 1, size_t(source.height)));
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));

    // The zlib stream: a header, the strips' deflate data in order, and
    // the Adler-32 of all filtered bytes.
    const uint8_t header[2] = {0x78, 0x9C};
    std::vector<uint8_t> pending(header, header + 2);
    uint32_t adler = 1;
    std::vector<Workspace> workspaces(static_cast<size_t>(workers));
    for (int first = 0; first < source.height;) {
        // One strip per worker at a time: the rest of the picture waits.
        std::vector<Strip> batch;
        for (int k = 0; k < workers && first < source.height; ++k, first += rowsPerStrip)
            batch.push_back(Strip{first, std::min(first + rowsPerStrip, source.height), {}, 1, 0, false});
        std::vector<std::thread> threads;
        auto run = [&](size_t k) {
            compressStrip(source, level, small, batch[k].end == source.height, workspaces[k], batch[k]);
        };
        try {
            for (size_t k = 1; k < batch.size(); ++k) threads.emplace_back(run, k);
        } catch (const std::system_error&) {
            // No thread to be had: the strips are compressed here.
        }
        for (size_t k = 0; k < batch.size(); ++k)
            if (k == 0 || k > threads.size()) run(k);
        for (auto& t : threads) t.join();
        for (Strip& strip : batch) {
            if (!strip.ok) return false;
            adler = uint32_t(adler32_combine(adler, strip.adler, z_off_t(strip.length)));
            pending.insert(pending.end(), strip.deflated.begin(), strip.deflated.end());
            // Whole IDAT chunks go out as they fill; the rest waits for more.
            const size_t whole = pending.size() / kIdatChunk * kIdatChunk;
            writeIdat(out, pending.data(), whole);
            pending.erase(pending.begin(), pending.begin() + ptrdiff_t(whole));
        }
    }
    for (int shift = 24; shift >= 0; shift -= 8) pending.push_back(uint8_t(adler >> shift));
    writeIdat(out, pending.data(), pending.size());
    return true;
}

}  // namespace pixmara::png
