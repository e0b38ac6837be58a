// Windows icons (.ico) and cursors (.cur): a directory of images, each a
// BMP body without file header (twice the height: colour rows, then the
// 1-bit AND mask) or a whole PNG file. Palette entries keep their indices;
// masked pixels get a transparent index (one the visible pixels do not
// use). 32-bit entries give an alpha plane; other true-colour entries turn
// their mask into an alpha plane.

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/PixelPlanes.h"

namespace pixmara {

namespace {

// An entry body that starts with these eight bytes is decoded as a whole PNG file instead of a BMP
// body.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Directory width and height are single bytes, so the encoder rejects sides above this.
constexpr int kMaxIconSide = 255;

// Only where each body lies is kept; the other directory fields are read and ignored.
struct DirEntry {
    uint32_t size = 0, offset = 0;
};

// Gives masked palette pixels one index no visible pixel uses. When all
// 256 are in use the entry becomes true colour with an alpha plane.
bool applyPaletteMask(CodecImage& image, const std::vector<uint8_t>& mask) {
    const int w = image.width(), h = image.height();
    std::array<bool, 256> used{};
    int sharedMasked = -1;
    // masksShareIndex stays true while every masked pixel has the index of the first masked pixel,
    // sharedMasked.
    bool masksShareIndex = true, anyMasked = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.pixels.Row(y);
        const uint8_t* m = mask.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            // A non-zero mask value marks a masked, transparent pixel.
            if (!m[x]) {
                used[row[x]] = true;
            } else {
                anyMasked = true;
                if (sharedMasked < 0) sharedMasked = row[x];
                else if (sharedMasked != row[x]) masksShareIndex = false;
            }
        }
    }
    // Without masked pixels the image is left exactly as decoded.
    if (!anyMasked) return true;
    int index = -1;
    // Reuses the masked pixels' own index when it is shared and unused, so no pixel changes;
    // otherwise takes the lowest unused index. For example, masked pixels at 0 and 3 with visible
    // pixels using 0 to 3 give 4.
    if (masksShareIndex && !used[size_t(sharedMasked)]) {
        index = sharedMasked;
    } else {
        for (int i = 0; i < 256 && index < 0; ++i)
            if (!used[size_t(i)]) index = i;
    }
    // Every index is used by some visible pixel, so transparency moves to an alpha plane: 0 where
    // masked, 255 elsewhere.
    if (index < 0) {
        COXDIB colour;
        if (!image.pixels.ConvertTo24(colour)) return false;
        image.pixels = std::move(colour);
        image.bitDepth = 24;
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, w, h)) return false;
        for (int y = 0; y < h; ++y) {
            uint8_t* a = image.alpha->Row(y);
            const uint8_t* m = mask.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) a[x] = m[x] ? 0 : 255;
        }
        return true;
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = image.pixels.Row(y);
        const uint8_t* m = mask.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            if (m[x]) row[x] = uint8_t(index);
    }
    image.transparentIndex = index;
    // Raises the depth so the transparent index fits: index 20 gives 8, index 5 gives at least 4,
    // and 0 or 1 keep the depth.
    if (index >= 16) image.bitDepth = 8;
    else if (index >= 2) image.bitDepth = std::max(image.bitDepth, 4);
    return true;
}

bool decodeBmpEntry(std::span<const uint8_t> data, CodecImage& image) {
    ByteReader in(data);
    uint32_t headerSize = 0, compression = 0, imageSize = 0, clrUsed = 0, clrImportant = 0;
    int32_t width = 0, doubleHeight = 0, xppm = 0, yppm = 0;
    uint16_t planes = 0, bits = 0;
    if (!in.u32(headerSize) || !in.i32(width) || !in.i32(doubleHeight) || !in.u16(planes) || !in.u16(bits) ||
        !in.u32(compression) || !in.u32(imageSize) || !in.i32(xppm) || !in.i32(yppm) || !in.u32(clrUsed) ||
        !in.u32(clrImportant))
        return false;
    // The palette is read from offset headerSize, so a header longer than 40 bytes is skipped.
    if (headerSize < 40 || !in.seek(headerSize)) return false;
    // The stored height covers colour rows plus mask rows, so the picture is half of it.
    const int w = width, h = doubleHeight / 2;
    if (!imageSizeAllowed(w, h) || compression != 0) return false;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

    const int maxColours = bits <= 8 ? 1 << bits : 0;
    if (clrUsed > uint32_t(maxColours)) clrUsed = 0;
    // A clrUsed larger than the bit depth allows is ignored, and 0 means the full table. For
    // example, at 4 bits, clrUsed 20 gives 16 colours and clrUsed 6 gives 6.
    const int colours = bits <= 8 ? (clrUsed ? int(clrUsed) : maxColours) : 0;
    // Four bytes per entry: blue, green, red and an unused byte, hence the +2 for red below.
    std::span<const uint8_t> table = in.take(size_t(colours) * 4);
    if (colours && table.empty()) return false;
    const int64_t xorStride = dibStride(w, bits), andStride = dibStride(w, 1);
    std::span<const uint8_t> xorBits = in.take(size_t(xorStride * h));
    if (xorBits.empty()) return false;
    // Some writers leave the mask out of 32-bit entries.
    std::span<const uint8_t> andBits = in.take(size_t(andStride * h));

    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    bool anyMasked = false;
    if (!andBits.empty())
        for (int y = 0; y < h; ++y) {
            // Rows are stored bottom-up, so screen row y reads stored row h - 1 - y.
            const uint8_t* src = andBits.data() + size_t(h - 1 - y) * size_t(andStride);
            uint8_t* m = mask.data() + size_t(y) * size_t(w);
            unpackRow(src, m, w, 1);
            // Only whether any pixel is masked matters, so the check stops at the first masked
            // pixel.
            for (int x = 0; x < w && !anyMasked; ++x) anyMasked = m[x] != 0;
        }

    if (bits <= 8) {
        if (!image.pixels.Create(8, w, h)) return false;
        for (int i = 0; i < colours; ++i)
            image.pixels.SetPaletteEntry(i, makeColour(table[size_t(i) * 4 + 2], table[size_t(i) * 4 + 1], table[size_t(i) * 4]));
        for (int y = 0; y < h; ++y)
            unpackRow(xorBits.data() + size_t(h - 1 - y) * size_t(xorStride), image.pixels.Row(y), w, bits);
        // 2-bit entries are reported as 4-bit.
        image.bitDepth = bits == 1 ? 1 : bits <= 4 ? 4 : 8;
        return applyPaletteMask(image, mask);
    }

    if (!image.pixels.Create(24, w, h)) return false;
    image.bitDepth = 24;
    bool alphaFromBytes = false;
    if (bits == 32) {
        // The alpha bytes are used only when some pixel has a non-zero one; if all are zero, the
        // AND mask decides transparency instead.
        for (int y = 0; y < h && !alphaFromBytes; ++y) {
            const uint8_t* src = xorBits.data() + size_t(y) * size_t(xorStride);
            for (int x = 0; x < w; ++x)
                if (src[x * 4 + 3]) {
                    alphaFromBytes = true;
                    break;
                }
        }
    }
    if (alphaFromBytes || anyMasked) {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, w, h)) return false;
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = xorBits.data() + size_t(h - 1 - y) * size_t(xorStride);
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = image.alpha ? image.alpha->Row(y) : nullptr;
        const uint8_t* m = mask.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, dst += 3) {
            if (bits == 16) {
                const int v = src[x * 2] | (src[x * 2 + 1] << 8);
                // Reads 5-5-5 with blue in the low bits and scales each channel by 8, so 31
                // becomes 248.
                dst[0] = uint8_t((v & 31) << 3), dst[1] = uint8_t(((v >> 5) & 31) << 3), dst[2] = uint8_t(((v >> 10) & 31) << 3);
            } else {
                const uint8_t* p = src + x * (bits / 8);
                // 24-bit and 32-bit pixels are copied as stored, blue first; the fourth byte of a
                // 32-bit pixel is the alpha read below.
                dst[0] = p[0], dst[1] = p[1], dst[2] = p[2];
            }
            if (a) a[x] = alphaFromBytes ? src[x * 4 + 3] : (m[x] ? 0 : 255);
        }
    }
    return true;
}

}  // namespace

// Reads the six-byte header (reserved 0, type 1 for icons or 2 for cursors, at least one image)
// and every 16-byte directory entry before decoding any body. One failing entry fails the whole
// file.
Decoded<CodecFile> decodeIco(std::span<const uint8_t> data) {
    ByteReader in(data);
    uint16_t reserved = 0, type = 0, count = 0;
    if (!in.u16(reserved) || !in.u16(type) || !in.u16(count)) return truncated("ICO: file header");
    if (reserved != 0 || (type != 1 && type != 2) || count == 0)
        return badHeader("ICO: reserved field, type or image count");
    std::vector<DirEntry> entries;
    for (int i = 0; i < count; ++i) {
        uint8_t w, h, colours, res;
        uint16_t planes, bits;
        DirEntry e;
        if (!in.u8(w) || !in.u8(h) || !in.u8(colours) || !in.u8(res) || !in.u16(planes) || !in.u16(bits) ||
            !in.u32(e.size) || !in.u32(e.offset))
            return truncated("ICO: image directory");
        // Written as a subtraction after the offset check, so the bound cannot overflow.
        if (e.offset > data.size() || e.size > data.size() - e.offset)
            return truncated("ICO: image data runs past the end of the file");
        entries.push_back(e);
    }
    CodecFile file;
    file.cursor = type == 2;
    for (const DirEntry& e : entries) {
        const auto body = data.subspan(e.offset, e.size);
        CodecImage image;
        if (body.size() >= 8 && std::memcmp(body.data(), kPngSignature, 8) == 0) {
            auto png = decodePng(body);
            // Only the first picture of an embedded PNG is kept.
            if (!png || png->images.empty()) return badHeader("ICO: embedded PNG image");
            image = std::move(png->images.front());
        } else if (!decodeBmpEntry(body, image)) {
            return badHeader("ICO: image header");
        }
        file.images.push_back(std::move(image));
    }
    return file;
}

namespace {

// Writes a 40-byte header with the doubled height and a size covering the colour rows plus the
// mask rows. Then come 1 << bits palette entries, the colour rows bottom-up, and the 1-bit mask
// rows bottom-up.
void writeEntryBody(const CodecImage& image, int bits, ByteWriter& out) {
    const int w = image.width(), h = image.height();
    const bool indexed = bits <= 8;
    const int colours = indexed ? 1 << bits : 0;
    const int64_t xorStride = dibStride(w, bits), andStride = dibStride(w, 1);
    out.u32(40);
    out.i32(w);
    out.i32(h * 2);
    out.u16(1);
    out.u16(uint16_t(bits));
    out.u32(0);
    out.u32(uint32_t((xorStride + andStride) * h));
    out.u32(0), out.u32(0), out.u32(0), out.u32(0);
    for (int i = 0; i < colours; ++i) {
        const uint32_t c = image.pixels.GetPaletteEntry(i);
        out.u8(colourBlue(c)), out.u8(colourGreen(c)), out.u8(colourRed(c)), out.u8(0);
    }
    // Sized to the larger stride and zeroed for every row, so padding bytes are always written as
    // zero.
    std::vector<uint8_t> row(size_t(std::max(xorStride, andStride)), 0);
    for (int y = h - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* src = image.pixels.Row(y);
        if (indexed) {
            packRow(src, row.data(), w, bits);
        } else if (bits == 24) {
            std::memcpy(row.data(), src, size_t(w) * 3);
        } else {
            // encodeIconFile picks 32 bits only when an alpha plane of the image's size exists.
            const uint8_t* a = image.alpha->Row(y);
            for (int x = 0; x < w; ++x) {
                row[size_t(x) * 4] = src[x * 3], row[size_t(x) * 4 + 1] = src[x * 3 + 1];
                row[size_t(x) * 4 + 2] = src[x * 3 + 2], row[size_t(x) * 4 + 3] = a[x];
            }
        }
        out.write(row.data(), size_t(xorStride));
    }
    std::vector<uint8_t> maskRow(static_cast<size_t>(w), 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* src = image.pixels.Row(y);
        for (int x = 0; x < w; ++x) {
            bool masked = false;
            // Indexed pixels are masked where they hold the transparent index, and 32-bit pixels
            // where alpha is 0; 24-bit entries get an empty mask.
            if (indexed) masked = image.transparentIndex >= 0 && src[x] == image.transparentIndex;
            else if (bits == 32) masked = image.alpha->Row(y)[x] == 0;
            maskRow[size_t(x)] = masked ? 1 : 0;
        }
        std::fill(row.begin(), row.end(), 0);
        packRow(maskRow.data(), row.data(), w, 1);
        out.write(row.data(), size_t(andStride));
    }
}

// Checks every image before writing anything: sides from 1 to 255, and 8-bit pixels stored at 1, 4
// or 8 bits by bitDepth. 24-bit pixels are stored at 32 bits when a matching alpha plane exists.
// The directory is written as zeros and each entry is filled in once its body's position and size
// are known.
bool encodeIconFile(const CodecFile& file, bool cursor, ByteWriter& out) {
    if (file.images.empty() || file.images.size() > 65535) return false;
    std::vector<int> bitsPerEntry;
    for (const CodecImage& image : file.images) {
        const int w = image.width(), h = image.height();
        if (w < 1 || h < 1 || w > kMaxIconSide || h > kMaxIconSide) return false;
        const int depth = image.pixels.GetBitCount();
        if (depth == 8) {
            // A bitDepth of 2 is stored as 4 bits.
            bitsPerEntry.push_back(image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8);
        } else if (depth == 24) {
            const bool alpha = image.alpha && image.alpha->Width() == w && image.alpha->Height() == h;
            bitsPerEntry.push_back(alpha ? 32 : 24);
        } else {
            return false;
        }
    }
    const size_t count = file.images.size();
    out.u16(0);
    out.u16(cursor ? 2 : 1);
    out.u16(uint16_t(count));
    const size_t directoryStart = out.size();
    out.fill(0, count * 16);
    for (size_t i = 0; i < count; ++i) {
        const CodecImage& image = file.images[i];
        const int bits = bitsPerEntry[i];
        const size_t start = out.size();
        writeEntryBody(image, bits, out);
        const size_t size = out.size() - start;
        ByteWriter entry;
        entry.u8(uint8_t(image.width()));
        entry.u8(uint8_t(image.height()));
        // The colour count is 2 for 1-bit and 16 for 4-bit entries; 256 does not fit a byte, so 8
        // bits and above give 0.
        entry.u8(uint8_t(bits < 8 ? 1 << bits : 0));
        entry.u8(0);
        // Icons: planes and bit count; cursors: the hotspot, here 0, 0.
        entry.u16(cursor ? 0 : 1);
        entry.u16(cursor ? 0 : uint16_t(bits));
        entry.u32(uint32_t(size));
        entry.u32(uint32_t(start));
        out.writeAt(directoryStart + i * 16, entry.bytes().data(), 16);
    }
    return true;
}

}  // namespace

bool encodeIco(const CodecFile& file, ByteWriter& out) { return encodeIconFile(file, file.cursor, out); }
// Cursors are always written with type 2, whatever file.cursor holds.
bool encodeCur(const CodecFile& file, ByteWriter& out) { return encodeIconFile(file, true, out); }

}  // namespace pixmara
