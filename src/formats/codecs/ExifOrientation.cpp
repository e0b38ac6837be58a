/*
 * Reads, resets and applies the EXIF orientation of a JPEG APP1 segment. orientationValue walks
 * the TIFF block after the six-byte Exif prefix to the first IFD entry with tag 0x0112 and returns
 * where its value lies. exifOrientation reads that value, and exifShownUpright writes 1 there in a
 * copy. orientForShowing builds the turned or mirrored picture from an orientation the caller
 * passes.
 */
#include "formats/codecs/ExifOrientation.h"

#include <cstring>
#include <optional>

namespace pixmara {

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// Where the orientation tag's value lies in an APP1 segment's data, and
// whether the block is little-endian; nothing when there is no usable tag.
struct TagValue {
    size_t offset;
    bool little;
};

std::optional<TagValue> orientationValue(std::span<const uint8_t> app1) {
    // Needs the prefix plus the eight-byte TIFF header: byte order, the number 42, and the first
    // IFD's offset.
    if (!isExifSegment(app1) || app1.size() < 6 + 8) return std::nullopt;
    const std::span<const uint8_t> tiff = app1.subspan(6);
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return std::nullopt;
    const auto u16 = [&](size_t at) -> uint32_t {
        return little ? uint32_t(tiff[at]) | uint32_t(tiff[at + 1]) << 8 : uint32_t(tiff[at]) << 8 | tiff[at + 1];
    };
    const auto u32 = [&](size_t at) -> uint32_t { return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2); };
    if (u16(2) != 42) return std::nullopt;
    const size_t ifd = u32(4);
    // IFD offsets count from the start of the TIFF block; the first IFD may not overlap that
    // header and must hold its two-byte entry count.
    if (ifd < 8 || ifd > tiff.size() || tiff.size() - ifd < 2) return std::nullopt;
    const size_t entries = u16(ifd);
    // Each entry: tag, type, count (4 bytes), value or offset (4 bytes).
    if ((tiff.size() - ifd - 2) / 12 < entries) return std::nullopt;
    for (size_t i = 0; i < entries; ++i) {
        // The returned offset is into app1, so it adds the 6-byte prefix to the entry's value
        // field at entry + 8.
        const size_t entry = ifd + 2 + i * 12;
        if (u16(entry) != kOrientationTag) continue;
        // A matching tag that is not a single SHORT ends the search with nothing.
        if (u16(entry + 2) != kShortType || u32(entry + 4) != 1) return std::nullopt;
        // A SHORT sits at the start of the value field.
        return TagValue{6 + entry + 8, little};
    }
    return std::nullopt;
}

}  // namespace

bool isExifSegment(std::span<const uint8_t> app1) {
    static constexpr uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
    return app1.size() >= 6 && std::memcmp(app1.data(), kExif, 6) == 0;
}

int exifOrientation(std::span<const uint8_t> app1) {
    const std::optional<TagValue> tag = orientationValue(app1);
    if (!tag) return 1;
    const uint8_t* v = app1.data() + tag->offset;
    const int value = tag->little ? v[0] | v[1] << 8 : v[0] << 8 | v[1];
    // Values outside 1 to 8 count as 1.
    return value >= 1 && value <= 8 ? value : 1;
}

std::vector<uint8_t> exifShownUpright(const std::vector<uint8_t>& app1) {
    std::vector<uint8_t> copy = app1;
    if (const std::optional<TagValue> tag = orientationValue(copy)) {
        // Writes 1 as a SHORT: bytes 01 00 in a little-endian block, 00 01 in a big-endian one.
        copy[tag->offset] = tag->little ? 1 : 0;
        copy[tag->offset + 1] = tag->little ? 0 : 1;
    }
    return copy;
}

bool orientForShowing(const COXDIB& stored, int orientation, COXDIB& out) {
    const int bits = stored.GetBitCount();
    if (orientation < 2 || orientation > 8 || stored.IsEmpty() || (bits != 8 && bits != 24)) return false;
    const int w = stored.Width(), h = stored.Height();
    const bool turned = orientation >= 5;
    const int outW = turned ? h : w, outH = turned ? w : h;
    if (!out.Create(bits, outW, outH)) return false;
    if (bits == 8)
        for (int i = 0; i < 256; ++i) out.SetPaletteEntry(i, stored.GetPaletteEntry(i));
    // The palette and flags go with the pixels, so the copy is read like the original.
    out.flags = stored.flags;
    const size_t bpp = bits == 8 ? 1 : 3;
    for (int y = 0; y < outH; ++y) {
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < outW; ++x, dst += bpp) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                // For 6 with a stored picture 4 wide and 2 high, out is 2 wide and 4 high, and out
                // row 0, column 0 copies stored row 1, column 0, then row 0, column 0.
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            std::memcpy(dst, stored.Row(sy) + size_t(sx) * bpp, bpp);
        }
    }
    return true;
}

}  // namespace pixmara
