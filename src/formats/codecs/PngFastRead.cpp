#include "formats/codecs/PngFastRead.h"

#include <emmintrin.h>
#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

#include "formats/codecs/PixelPlanes.h"
#include "image/COXDIB.h"
#include "platform/LargeMemory.h"

namespace pixmara::png {

namespace {

constexpr size_t kSpareBytes = 8;

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// One pixel as 16-bit lanes. Four bytes are read whatever the pixel size
// (the rows have spare bytes after them), so a load is a single move.
inline __m128i loadPixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

// Stores the pixel's lanes; for 3-byte pixels the fourth byte written is
// the one that was there (`raw`, the lanes loaded from the same place), so
// the store is a single move too.
template <int Bpp>
inline void storePixel(uint8_t* p, __m128i lanes, __m128i raw) {
    if (Bpp == 3) {
        const __m128i ours = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1);
        lanes = _mm_or_si128(_mm_and_si128(lanes, ours), _mm_andnot_si128(ours, raw));
    }
    const uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    std::memcpy(p, &v, 4);
}

inline __m128i absolute16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

// Sum modulo 256 of each lane.
inline __m128i addBytes(__m128i a, __m128i b) {
    return _mm_and_si128(_mm_add_epi16(a, b), _mm_set1_epi16(0xFF));
}

// Each filter below reads the next pixel's bytes before it stores the
// current one: for 3-byte pixels the 4-byte store covers the next pixel's
// first byte, and a load of it right after the store would wait for it.
template <int Bpp>
void unfilterSub(uint8_t* row, size_t n) {
    __m128i left = _mm_setzero_si128();
    __m128i raw = loadPixel(row);
    for (size_t i = 0; i + Bpp <= n; i += Bpp) {
        const __m128i next = loadPixel(row + i + Bpp);
        left = addBytes(raw, left);
        storePixel<Bpp>(row + i, left, raw);
        raw = next;
    }
}

void unfilterUp(uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
}

template <int Bpp>
void unfilterAverage(uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i left = _mm_setzero_si128();
    __m128i raw = loadPixel(row);
    for (size_t i = 0; i + Bpp <= n; i += Bpp) {
        const __m128i next = loadPixel(row + i + Bpp);
        const __m128i up = loadPixel(prior + i);
        const __m128i average = _mm_srli_epi16(_mm_add_epi16(left, up), 1);
        left = addBytes(raw, average);
        storePixel<Bpp>(row + i, left, raw);
        raw = next;
    }
}

template <int Bpp>
void unfilterPaeth(uint8_t* row, const uint8_t* prior, size_t n) {
    __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
    __m128i raw = loadPixel(row);
    for (size_t i = 0; i + Bpp <= n; i += Bpp) {
        const __m128i next = loadPixel(row + i + Bpp);
        const __m128i up = loadPixel(prior + i);
        // The predictor nearest to left + up - upLeft, ties to left, then up.
        const __m128i towardsLeft = _mm_sub_epi16(up, upLeft);      // p - left
        const __m128i towardsUp = _mm_sub_epi16(left, upLeft);      // p - up
        const __m128i pa = absolute16(towardsLeft);
        const __m128i pb = absolute16(towardsUp);
        const __m128i pc = absolute16(_mm_add_epi16(towardsLeft, towardsUp));
        const __m128i useLeft = _mm_and_si128(_mm_cmplt_epi16(pa, _mm_add_epi16(pb, _mm_set1_epi16(1))),
                                              _mm_cmplt_epi16(pa, _mm_add_epi16(pc, _mm_set1_epi16(1))));
        const __m128i useUp = _mm_andnot_si128(useLeft, _mm_cmplt_epi16(pb, _mm_add_epi16(pc, _mm_set1_epi16(1))));
        const __m128i useUpLeft = _mm_andnot_si128(_mm_or_si128(useLeft, useUp), _mm_set1_epi16(-1));
        const __m128i predictor = _mm_or_si128(_mm_or_si128(_mm_and_si128(useLeft, left), _mm_and_si128(useUp, up)),
                                               _mm_and_si128(useUpLeft, upLeft));
        left = addBytes(raw, predictor);
        storePixel<Bpp>(row + i, left, raw);
        upLeft = up;
        raw = next;
    }
}

bool chunkIntact(const uint8_t* chunk, uint32_t length) {
    return libdeflate_crc32(0, chunk + 4, size_t(length) + 4) == bigEndian32(chunk + 8 + length);
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

namespace {

template <int Bpp>
bool unfilterRowsOf(uint8_t* rows, size_t rowBytes, size_t rowCount) {
    std::vector<uint8_t> noPrior(rowBytes + kSpareBytes, 0);
    const uint8_t* prior = noPrior.data();
    for (size_t y = 0; y < rowCount; ++y) {
        uint8_t* line = rows + y * (rowBytes + 1);
        uint8_t* row = line + 1;
        switch (line[0]) {
        case 0: break;
        case 1: unfilterSub<Bpp>(row, rowBytes); break;
        case 2: unfilterUp(row, prior, rowBytes); break;
        case 3: unfilterAverage<Bpp>(row, prior, rowBytes); break;
        case 4: unfilterPaeth<Bpp>(row, prior, rowBytes); break;
        default: return false;
        }
        prior = row;
    }
    return true;
}

}  // namespace

bool unfilterRows(uint8_t* rows, size_t rowBytes, size_t rowCount, int bpp) {
    if (bpp == 3) return unfilterRowsOf<3>(rows, rowBytes, rowCount);
    if (bpp == 4) return unfilterRowsOf<4>(rows, rowBytes, rowCount);
    return false;
}

bool readCommonPng(std::span<const uint8_t> data, CodecImage& image) {
    // The signature and the chunk lengths were checked by the caller; the
    // header comes first, 13 bytes long.
    if (data.size() < 8 + 25 || std::memcmp(data.data() + 12, "IHDR", 4) != 0 || bigEndian32(data.data() + 8) != 13)
        return false;
    const uint8_t* header = data.data() + 8;
    if (!chunkIntact(header, 13)) return false;
    const uint32_t width = bigEndian32(header + 8), height = bigEndian32(header + 12);
    const int bitDepth = header[16], colourType = header[17];
    if (bitDepth != 8 || (colourType != 2 && colourType != 6) || header[18] != 0 || header[19] != 0 || header[20] != 0)
        return false;
    if (width == 0 || height == 0 || !imageSizeAllowed(width, height)) return false;
    const int bpp = colourType == 6 ? 4 : 3;
    const size_t rowBytes = size_t(width) * size_t(bpp);
    const uint64_t rawSize = uint64_t(rowBytes + 1) * height;
    // Deflate expands at most about 1032:1: more cannot be in this file.
    if (rawSize > uint64_t(data.size()) * 1100 + (1u << 20)) return false;

    // The image stream: the IDAT chunks, one after the other.
    std::vector<std::pair<const uint8_t*, size_t>> parts;
    size_t streamSize = 0;
    bool idatEnded = false;
    for (size_t at = 8 + 25; data.size() - at >= 12;) {
        const uint8_t* chunk = data.data() + at;
        const uint32_t length = bigEndian32(chunk);
        const uint8_t* type = chunk + 4;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (idatEnded || !chunkIntact(chunk, length)) return false;
            parts.emplace_back(chunk + 8, length);
            streamSize += length;
        } else {
            if (!parts.empty()) idatEnded = true;
            // A transparent colour, or a chunk the picture cannot be read
            // without, is the full reader's; a palette is a suggestion only.
            if (std::memcmp(type, "tRNS", 4) == 0) return false;
            if (!(type[0] & 0x20) && std::memcmp(type, "PLTE", 4) != 0) return false;
            if (std::memcmp(type, "PLTE", 4) == 0 && !chunkIntact(chunk, length)) return false;
        }
        at += 12 + size_t(length);
    }
    if (parts.empty()) return false;

    struct LargeFree {
        size_t bytes;
        void operator()(uint8_t* p) const { platform::freeLarge(p, bytes); }
    };
    using LargeBlock = std::unique_ptr<uint8_t, LargeFree>;
    LargeBlock joined(nullptr, LargeFree{streamSize});
    const uint8_t* stream = parts.front().first;
    if (parts.size() > 1) {
        joined.reset(static_cast<uint8_t*>(platform::allocateLarge(streamSize)));
        if (!joined) return false;
        size_t at = 0;
        for (const auto& [start, size] : parts) std::memcpy(joined.get() + (at += size) - size, start, size);
        stream = joined.get();
    }
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // Spare bytes: the row filters read a pixel ahead, four bytes a pixel.
    const size_t rawBytes = size_t(rawSize) + kSpareBytes;
    LargeBlock raw(static_cast<uint8_t*>(platform::allocateLarge(rawBytes)), LargeFree{rawBytes});
    if (!raw) return false;
    size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater.get(), stream, streamSize, raw.get(), size_t(rawSize), &inflated) !=
            LIBDEFLATE_SUCCESS ||
        inflated != rawSize)
        return false;
    joined.reset();
    if (!unfilterRows(raw.get(), rowBytes, height, bpp)) return false;

    const int w = int(width), h = int(height);
    CodecImage read;
    if (!read.pixels.Create(24, w, h)) return false;
    if (bpp == 4) {
        read.alpha.emplace();
        if (!createAlphaPlane(*read.alpha, w, h)) return false;
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = raw.get() + size_t(y) * (rowBytes + 1) + 1;
        uint8_t* dst = read.pixels.Row(y);
        if (bpp == 3) {
            for (int x = 0; x < w; ++x, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
        } else {
            uint8_t* alpha = read.alpha->Row(y);
            for (int x = 0; x < w; ++x, src += 4, dst += 3) {
                dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
                alpha[x] = src[3];
            }
        }
    }
    read.bitDepth = 24;
    image = std::move(read);
    return true;
}

}  // namespace pixmara::png
