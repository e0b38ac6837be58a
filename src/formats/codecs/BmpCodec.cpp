// BMP files: reading every common variant (core, info and later headers;
// 1, 4, 8, 16, 24 and 32 bits; uncompressed, RLE4, RLE8 and bit fields;
// bottom-up and top-down) and writing 1, 4, 8 and 24 bits.

#include <algorithm>
#include <bit>
#include <cstring>

#include "formats/codecs/BmpRle.h"
#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"

namespace pixmara {

namespace {

// Values of the compression field that this reader accepts.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

uint32_t u32At(std::span<const uint8_t> d, size_t at) {
    return uint32_t(d[at]) | (uint32_t(d[at + 1]) << 8) | (uint32_t(d[at + 2]) << 16) | (uint32_t(d[at + 3]) << 24);
}
uint16_t u16At(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits by
// repeating its bits (5-bit 10001 becomes 10001100) or narrowed by
// keeping its top 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;
    // Derives shift and width from the mask: 0x03E0 gives shift 5 and width 5. A zero mask gives
    // width 0, and every pixel then reads 0 in that channel.
    explicit Channel(uint32_t m) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            width = std::bit_width(m >> shift);
        }
    }
    uint8_t operator()(uint32_t pixel) const {
        if (!width) return 0;
        const uint32_t v = (pixel & mask) >> shift;
        if (width >= 8) return uint8_t(v >> (width - 8));
        uint32_t r = v << (8 - width);
        // Bits are doubled in place: a 1-bit value of 1 starts as 128, then becomes 192, 240 and
        // 255, so a set 1-bit channel reads as full.
        for (int have = width; have < 8; have *= 2) r |= r >> have;
        return uint8_t(r);
    }
};

// What parseHeader learns: the height made positive (with topDown keeping the sign), channel masks
// for 16- and 32-bit pixels, how many table entries to read and their size (3 bytes for core
// headers, 4 otherwise), and where the table and pixels start.
struct BmpHeader {
    int64_t width = 0, height = 0;
    bool topDown = false;
    int bits = 0;
    uint32_t compression = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha
    int colours = 0;
    int entryBytes = 4;
    size_t tableAt = 0, pixelsAt = 0;
};

bool parseHeader(std::span<const uint8_t> d, BmpHeader& h) {
    if (d.size() < 18 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t offBits = u32At(d, 10);
    const uint32_t headerSize = u32At(d, 14);
    // Only the 12-byte core header or one of at least 40 bytes. The size check that follows keeps
    // every fixed field read below inside the data, since a 40-byte header reaches file offset 53.
    if (headerSize != 12 && headerSize < 40) return false;
    if (headerSize > d.size() - 14) return false;
    uint32_t coloursUsed = 0;
    // Core headers hold 16-bit width and height and no compression or colour count, so compression
    // stays kRgb.
    if (headerSize == 12) {
        h.width = u16At(d, 18);
        h.height = u16At(d, 20);
        h.bits = u16At(d, 24);
        h.entryBytes = 3;
    } else {
        h.width = int32_t(u32At(d, 18));
        const int32_t height = int32_t(u32At(d, 22));
        h.topDown = height < 0;
        // Negated as 64-bit so that the most negative 32-bit height does not overflow.
        h.height = h.topDown ? -int64_t(height) : height;
        h.bits = u16At(d, 28);
        h.compression = u32At(d, 30);
        coloursUsed = u32At(d, 46);
    }
    h.tableAt = 14 + headerSize;

    switch (h.compression) {
    case kRgb:
        if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) return false;
        break;
    case kRle8:
        if (h.bits != 8) return false;
        break;
    case kRle4:
        if (h.bits != 4) return false;
        break;
    case kBitFields:
    case kAlphaBitFields:
        // OS/2 2.x headers (64 bytes) use 3 for Huffman coding.
        if ((h.bits != 16 && h.bits != 32) || headerSize == 64) return false;
        break;
    default:
        return false;
    }
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        const int count = h.compression == kAlphaBitFields ? 4 : 3;
        if (headerSize >= 52) {
            // Headers of 52 bytes or more hold the masks themselves at file offsets 54 to 65, and
            // from 56 bytes on also the alpha mask at 66.
            for (int i = 0; i < 3; ++i) h.masks[i] = u32At(d, 54 + size_t(i) * 4);
            if (headerSize >= 56) h.masks[3] = u32At(d, 66);
        } else {
            // A 40-byte header is followed by the masks.
            if (d.size() - h.tableAt < size_t(count) * 4) return false;
            for (int i = 0; i < count; ++i) h.masks[i] = u32At(d, h.tableAt + size_t(i) * 4);
            h.tableAt += size_t(count) * 4;
        }
    } else if (h.bits == 16) {
        // Uncompressed 16-bit pixels are 5-5-5 with no alpha mask, so their alpha reads 0 and
        // decodeBmp drops the plane.
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bits == 32) {
        // Uncompressed 32-bit pixels take alpha from the top byte; when every top byte is 0,
        // decodeBmp drops the plane.
        h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF, h.masks[3] = 0xFF000000;
    }

    if (h.bits <= 8) {
        const uint32_t most = 1u << h.bits;
        // A count of 0, or one above what the depth allows, means the full table: 8 bits with a
        // count of 0 gives 256 entries.
        h.colours = int(coloursUsed == 0 || coloursUsed > most ? most : coloursUsed);
    }
    // The file header's pixel offset is used when it points past the
    // headers and into the file; the colour table then ends there at most.
    if (offBits >= h.tableAt && offBits < d.size()) {
        h.pixelsAt = offBits;
        // With the table at 54 and the pixels at 118, 4-byte entries leave room for 16, so a
        // larger count is cut to 16.
        h.colours = std::min<int64_t>(h.colours, int64_t(offBits - h.tableAt) / h.entryBytes);
    } else {
        // Without a usable offset the pixels follow the table directly, and the table must fit in
        // the data.
        h.pixelsAt = h.tableAt + size_t(h.colours) * size_t(h.entryBytes);
        if (h.pixelsAt > d.size()) return false;
    }
    return true;
}

// Indices are packed high bits first: at 4 bits the byte 0xA5 gives 10 then 5, and at 1 bit the
// leftmost pixel is bit 7.
void unpackIndices(const uint8_t* src, int bits, int64_t width, uint8_t* dst) {
    if (bits == 8) {
        std::memcpy(dst, src, size_t(width));
    } else if (bits == 4) {
        for (int64_t x = 0; x < width; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 15) : (src[x >> 1] >> 4);
    } else {
        for (int64_t x = 0; x < width; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// 16- and 32-bit pixels through their channel masks; gathers alpha.
void decodeMasked(const BmpHeader& h, std::span<const uint8_t> pixels, CodecImage& image, COXDIB& alpha,
                  bool& anyAlpha, bool& allOpaque) {
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), al(h.masks[3]);
    const int64_t stride = dibStride(h.width, h.bits);
    const int bytes = h.bits / 8;
    for (int64_t r = 0; r < h.height; ++r) {
        // Row r counts in file order; bottom-up files fill the last image row first.
        const int y = int(h.topDown ? r : h.height - 1 - r);
        const uint8_t* src = pixels.data() + r * stride;
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = alpha.Row(y);
        for (int64_t x = 0; x < h.width; ++x, src += bytes, dst += 3) {
            const uint32_t v = bytes == 2 ? uint32_t(src[0] | (src[1] << 8))
                                          : uint32_t(src[0]) | (uint32_t(src[1]) << 8) |
                                                (uint32_t(src[2]) << 16) | (uint32_t(src[3]) << 24);
            dst[0] = blue(v);
            dst[1] = green(v);
            dst[2] = red(v);
            a[x] = al(v);
            anyAlpha |= a[x] != 0;
            // The caller starts these as false and true; each pixel can only set anyAlpha and
            // clear allOpaque.
            allOpaque &= a[x] == 255;
        }
    }
}

}  // namespace

Decoded<CodecFile> decodeBmp(std::span<const uint8_t> data) {
    BmpHeader h;
    if (!parseHeader(data, h)) return badHeader("BMP: no BM signature, or a header field out of range");
    if (!imageSizeAllowed(h.width, h.height)) return tooLarge("BMP: picture size");
    CodecImage image;
    // parseHeader keeps pixelsAt within the data, so this subspan is valid, though it may be
    // empty.
    const auto pixels = data.subspan(h.pixelsAt);

    if (h.bits <= 8) {
        if (!codec::makePaletteImage(image, int(h.width), int(h.height), h.bits)) return tooLarge("BMP: picture size");
        // Only the entries the file provides are set; the rest keep the value makePaletteImage
        // gave them.
        for (int i = 0; i < h.colours; ++i)
            codec::setEntryBgr(image.pixels, i, data.data() + h.tableAt + size_t(i) * size_t(h.entryBytes));
        if (h.compression == kRle8 || h.compression == kRle4) {
            if (!codec::decodeBmpRle(pixels, h.bits, h.topDown, image.pixels))
                return truncated("BMP: compressed rows end early or run past the picture");
        } else {
            const int64_t stride = dibStride(h.width, h.bits);
            // Rows are padded to stride, and the whole block must be present before any row is
            // copied.
            if (stride * h.height > int64_t(pixels.size())) return truncated("BMP: pixel rows end early");
            for (int64_t r = 0; r < h.height; ++r) {
                const int y = int(h.topDown ? r : h.height - 1 - r);
                unpackIndices(pixels.data() + r * stride, h.bits, h.width, image.pixels.Row(y));
            }
        }
    } else {
        const int64_t stride = dibStride(h.width, h.bits);
        if (stride * h.height > int64_t(pixels.size())) return truncated("BMP: pixel rows end early");
        if (!codec::makeTrueColourImage(image, int(h.width), int(h.height))) return tooLarge("BMP: picture size");
        if (h.bits == 24) {
            for (int64_t r = 0; r < h.height; ++r) {
                const int y = int(h.topDown ? r : h.height - 1 - r);
                // 24-bit file rows are already blue, green, red, the order image rows use, so each
                // row is one copy that leaves the padding behind.
                std::memcpy(image.pixels.Row(y), pixels.data() + r * stride, size_t(h.width) * 3);
            }
        } else {
            // The plane starts all 255, and decodeMasked overwrites every value.
            if (!codec::addAlphaPlane(image)) return tooLarge("BMP: alpha plane size");
            bool anyAlpha = false, allOpaque = true;
            decodeMasked(h, pixels, image, *image.alpha, anyAlpha, allOpaque);
            // A zero or fully opaque alpha channel carries nothing.
            if (!anyAlpha || allOpaque) image.alpha.reset();
        }
    }
    return codec::singleImageFile(std::move(image));
}

bool encodeBmp(const CodecFile& file, ByteWriter& out) {
    const CodecImage* image = codec::firstImage(file);
    if (!image) return false;
    // 24-bit images are written as they are. 8-bit buffers with a nominal depth of 1 or 4 are
    // first packed to that depth, and other 8-bit images are written at 8 bits.
    if (image->pixels.GetBitCount() == 24) return image->pixels.WriteDib(out);
    COXDIB packed;
    if (image->bitDepth == 1) {
        if (!image->pixels.ConvertTo1(packed)) return false;
        return packed.WriteDib(out);
    }
    if (image->bitDepth == 4) {
        if (!image->pixels.ConvertTo4(packed)) return false;
        return packed.WriteDib(out);
    }
    return image->pixels.WriteDib(out);
}

}  // namespace pixmara
