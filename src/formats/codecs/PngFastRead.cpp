#include "formats/codecs/PngFastRead.h"

#include <emmintrin.h>
#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

#include "formats/codecs/PixelPlanes.h"
#include "image/COXDIB.h"

namespace pixmara::png {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// One pixel of 3 or 4 bytes as 16-bit lanes.
inline __m128i loadPixel(const uint8_t* p, int bpp) {
    uint32_t v = 0;
    std::memcpy(&v, p, size_t(bpp));
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

inline void storePixel(uint8_t* p, __m128i lanes, int bpp) {
    const uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    std::memcpy(p, &v, size_t(bpp));
}

inline __m128i absolute16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

// Sum modulo 256 of each lane.
inline __m128i addBytes(__m128i a, __m128i b) {
    return _mm_and_si128(_mm_add_epi16(a, b), _mm_set1_epi16(0xFF));
}

void unfilterSub(uint8_t* row, size_t n, int bpp) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i + size_t(bpp) <= n; i += size_t(bpp)) {
        left = addBytes(loadPixel(row + i, bpp), left);
        storePixel(row + i, left, bpp);
    }
}

void unfilterUp(uint8_t* row, const uint8_t* prior, size_t n) {
    for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
}

void unfilterAverage(uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    __m128i left = _mm_setzero_si128();
    for (size_t i = 0; i + size_t(bpp) <= n; i += size_t(bpp)) {
        const __m128i up = loadPixel(prior + i, bpp);
        const __m128i average = _mm_srli_epi16(_mm_add_epi16(left, up), 1);
        left = addBytes(loadPixel(row + i, bpp), average);
        storePixel(row + i, left, bpp);
    }
}

void unfilterPaeth(uint8_t* row, const uint8_t* prior, size_t n, int bpp) {
    __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
    for (size_t i = 0; i + size_t(bpp) <= n; i += size_t(bpp)) {
        const __m128i up = loadPixel(prior + i, bpp);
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
        left = addBytes(loadPixel(row + i, bpp), predictor);
        storePixel(row + i, left, bpp);
        upLeft = up;
    }
}

bool chunkIntact(const uint8_t* chunk, uint32_t length) {
    return libdeflate_crc32(0, chunk + 4, size_t(length) + 4) == bigEndian32(chunk + 8 + length);
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool unfilterRows(uint8_t* rows, size_t rowBytes, size_t rowCount, int bpp) {
    std::vector<uint8_t> noPrior(rowBytes, 0);
    const uint8_t* prior = noPrior.data();
    for (size_t y = 0; y < rowCount; ++y) {
        uint8_t* line = rows + y * (rowBytes + 1);
        uint8_t* row = line + 1;
        switch (line[0]) {
        case 0: break;
        case 1: unfilterSub(row, rowBytes, bpp); break;
        case 2: unfilterUp(row, prior, rowBytes); break;
        case 3: unfilterAverage(row, prior, rowBytes, bpp); break;
        case 4: unfilterPaeth(row, prior, rowBytes, bpp); break;
        default: return false;
        }
        prior = row;
    }
    return true;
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

    std::vector<uint8_t> joined;
    const uint8_t* stream = parts.front().first;
    if (parts.size() > 1) {
        joined.reserve(streamSize);
        for (const auto& [start, size] : parts) joined.insert(joined.end(), start, start + size);
        stream = joined.data();
    }
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[size_t(rawSize)]);
    if (!raw) return false;
    size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater.get(), stream, streamSize, raw.get(), size_t(rawSize), &inflated) !=
            LIBDEFLATE_SUCCESS ||
        inflated != rawSize)
        return false;
    joined = {};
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
