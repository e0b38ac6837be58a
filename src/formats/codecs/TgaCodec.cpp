// Truevision TGA: reading colour-mapped (8-bit indices), grey, 16-, 24-
// and 32-bit true-colour images, raw or run-length encoded, with either
// origin; writing 8-bit colour-mapped and 24-bit (32 with an alpha plane).

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"

namespace pixmara {

namespace {

// The fields read by the decoder are at these offsets: 0 id length, 1 map type, 2 image type, 3-4
// first map index, 5-6 map length, 7 map entry bits, 12-15 width and height, 16 bits per pixel, 17
// descriptor.
constexpr int kHeaderSize = 18;
// Types 9, 10 and 11 are the run-length forms of 1, 2 and 3, with bit 3 added.
constexpr uint8_t kColourMapped = 1, kTrueColour = 2, kGrey = 3, kRleFlag = 8;

// Expands a 15/16-bit TGA colour (A1 R5 G5 B5, little-endian) to BGR.
void expand555(const uint8_t* src, uint8_t* bgr) {
    const unsigned v = src[0] | (src[1] << 8);
    // Widens five bits to eight by repeating the top bits in the low ones: 31 gives 248|7 = 255,
    // 16 gives 128|4 = 132 and 0 stays 0; bit 15 (alpha) is ignored.
    auto scale = [](unsigned c) { return uint8_t((c << 3) | (c >> 2)); };
    bgr[0] = scale(v & 31);
    bgr[1] = scale((v >> 5) & 31);
    bgr[2] = scale((v >> 10) & 31);
}

// Reads the whole pixel stream (w x h pixels of `bytes` bytes each) into
// `out`, undoing run-length packets when `rle`. False when the data ends early.
bool readPixelStream(std::span<const uint8_t> data, int bytes, int64_t count, bool rle, std::vector<uint8_t>& out) {
    // count is width times height from the header, so total is the exact unpacked size.
    const size_t total = size_t(count) * size_t(bytes);
    if (!rle) {
        if (data.size() < total) return false;
        out.assign(data.begin(), data.begin() + std::ptrdiff_t(total));
        return true;
    }
    // Each packet starts with a byte whose low seven bits are the pixel count minus one; the top
    // bit marks a repeat packet, whose single pixel value is written n / bytes times.
    out.resize(total);
    size_t pos = 0, done = 0;
    while (done < total) {
        if (pos >= data.size()) return false;
        const uint8_t packet = data[pos++];
        // n is clipped to what is still missing: with 3 pixels of 3 bytes left, packet 0x85 (6
        // pixels) gives min(18, 9) = 9 bytes.
        const size_t n = std::min(size_t((packet & 127) + 1) * size_t(bytes), total - done);
        if (packet & 128) {
            if (data.size() - pos < size_t(bytes)) return false;
            for (size_t i = 0; i < n; i += size_t(bytes)) std::memcpy(&out[done + i], &data[pos], size_t(bytes));
            pos += size_t(bytes);
        } else {
            // A raw packet consumes its full length from the input even when n was clipped, so pos
            // stays on a packet boundary.
            const size_t raw = size_t((packet & 127) + 1) * size_t(bytes);
            if (data.size() - pos < raw) return false;
            std::memcpy(&out[done], &data[pos], n);
            pos += raw;
        }
        done += n;
    }
    return true;
}

}  // namespace

Decoded<CodecFile> decodeTga(std::span<const uint8_t> data) {
    if (data.size() < size_t(kHeaderSize)) return truncated("TGA: header");
    const uint8_t idLength = data[0], mapType = data[1], type = data[2];
    const int mapFirst = data[3] | (data[4] << 8), mapLength = data[5] | (data[6] << 8), mapBits = data[7];
    const int width = data[12] | (data[13] << 8), height = data[14] | (data[15] << 8);
    const int bits = data[16], descriptor = data[17];
    // Type 10 gives baseType 2 (true colour) with rle set.
    const int baseType = type & ~kRleFlag;
    const bool rle = (type & kRleFlag) != 0;
    if (baseType != kColourMapped && baseType != kTrueColour && baseType != kGrey)
        return unsupported("TGA: image type");
    if (mapType > 1) return badHeader("TGA: colour map type");
    if (!imageSizeAllowed(width, height)) return tooLarge("TGA: picture size");
    // Indices are single bytes, so only a colour map with 8-bit pixels is accepted.
    if (baseType == kColourMapped && (mapType != 1 || bits != 8))
        return unsupported("TGA: colour-mapped image without an 8-bit map");
    if (baseType == kGrey && bits != 8) return unsupported("TGA: grey image depth");
    if (baseType == kTrueColour && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return unsupported("TGA: pixel depth");

    // The colour map follows the header and the image id, which is skipped unread.
    size_t pos = size_t(kHeaderSize) + idLength;
    // Entry sizes round up to whole bytes: 15 or 16 bits take 2, 24 take 3 and 32 take 4.
    const int mapBytes = mapType ? (mapBits + 7) / 8 : 0;
    if (mapType && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
        return unsupported("TGA: colour map entry size");
    const size_t mapSize = size_t(mapLength) * size_t(mapBytes);
    // pos is compared with the size first so that the subtraction cannot wrap.
    if (pos > data.size() || data.size() - pos < mapSize) return truncated("TGA: colour map");
    const uint8_t* map = data.data() + pos;
    pos += mapSize;

    const int bytes = (bits + 7) / 8;
    const int64_t count = int64_t(width) * height;
    const auto stream = data.subspan(pos);
    // Every packet holds at most 128 pixels, so a short file cannot claim a
    // huge image.
    const int64_t least = rle ? (count + 127) / 128 * (1 + bytes) : count * bytes;
    // For example, a 1000 x 1000 RLE 24-bit image needs at least 7813 packets of 4 bytes, 31252
    // bytes, before any buffer is allocated.
    if (least > int64_t(stream.size())) return truncated("TGA: pixel data");
    std::vector<uint8_t> pixels;
    if (!readPixelStream(stream, bytes, count, rle, pixels)) return truncated("TGA: pixel data");

    CodecImage image;
    // Descriptor bit 5 puts row 0 at the top; bit 4 stores each row right to left.
    const bool topOrigin = (descriptor & 0x20) != 0, rightToLeft = (descriptor & 0x10) != 0;
    if (baseType == kTrueColour) {
        if (!codec::makeTrueColourImage(image, width, height)) return tooLarge("TGA: picture size");
        if (bits == 32 && !codec::addAlphaPlane(image)) return tooLarge("TGA: picture size");
    } else {
        if (!codec::makePaletteImage(image, width, height, 8)) return tooLarge("TGA: picture size");
        if (baseType == kGrey) {
            // Grey images use an identity ramp, so the stored byte is both index and level.
            for (int k = 0; k < 256; ++k) image.pixels.SetPaletteEntry(k, makeColour(uint8_t(k), uint8_t(k), uint8_t(k)));
        } else {
            // Map entries whose index would pass 255 are dropped; palette entries the map does not
            // cover are not set here.
            for (int i = 0; i < mapLength && mapFirst + i < 256; ++i) {
                const uint8_t* e = map + size_t(i) * size_t(mapBytes);
                uint8_t bgr[3];
                if (mapBytes == 2) expand555(e, bgr);
                else std::memcpy(bgr, e, 3);
                codec::setEntryBgr(image.pixels, mapFirst + i, bgr);
            }
        }
    }

    bool anyAlpha = false;
    for (int r = 0; r < height; ++r) {
        // Bottom-origin files store the bottom row first: with height 4, stream row 0 lands in y =
        // 3.
        const int y = topOrigin ? r : height - 1 - r;
        // The decoded stream is packed tightly, width times bytes per row.
        const uint8_t* src = pixels.data() + size_t(r) * size_t(width) * size_t(bytes);
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = image.alpha ? image.alpha->Row(y) : nullptr;
        for (int i = 0; i < width; ++i, src += bytes) {
            const int x = rightToLeft ? width - 1 - i : i;
            if (baseType != kTrueColour) {
                // Grey and colour-mapped pixels are one byte, stored directly as the palette
                // index.
                dst[x] = src[0];
            } else if (bytes == 2) {
                expand555(src, dst + x * 3);
            } else {
                std::memcpy(dst + x * 3, src, 3);
                if (a) {
                    a[x] = src[3];
                    // anyAlpha records whether any fourth byte is nonzero, for the opacity test
                    // below.
                    anyAlpha |= src[3] != 0;
                }
            }
        }
    }
    // A 32-bit file that declares no alpha bits and leaves the fourth byte 0
    // is opaque.
    if (image.alpha && (descriptor & 15) == 0 && !anyAlpha) image.alpha.reset();

    return codec::singleImageFile(std::move(image));
}

bool encodeTga(const CodecFile& file, ByteWriter& out) {
    // Only the first image of the file is written.
    const CodecImage* image = codec::firstImage(file);
    if (!image) return false;
    const COXDIB& px = image->pixels;
    const int width = px.Width(), height = px.Height();
    // Anything that is not 8-bit is written as 3-byte BGR rows.
    const bool palette = px.GetBitCount() == 8;
    // An alpha plane is used only when it is 8-bit and matches the picture's size; otherwise its
    // content is dropped.
    const bool alpha = !palette && image->alpha && image->alpha->GetBitCount() == 8 &&
                       image->alpha->Width() == width && image->alpha->Height() == height;
    // The map length follows the nominal depth: 1 bit gives 2 entries, 4 bits give 16, anything
    // else 256.
    const int mapLength = !palette ? 0 : image->bitDepth == 1 ? 2 : image->bitDepth == 4 ? 16 : 256;
    const int bits = palette ? 8 : alpha ? 32 : 24;

    out.u8(0);                                        // no image id
    out.u8(palette ? 1 : 0);                          // colour map present
    out.u8(palette ? kColourMapped : kTrueColour);    // uncompressed
    // First colour map index.
    out.u16(0);
    out.u16(uint16_t(mapLength));
    // Colour map entries are 24-bit.
    out.u8(palette ? 24 : 0);
    out.u16(0);                                       // origin x, y
    out.u16(0);
    out.u16(uint16_t(width));
    out.u16(uint16_t(height));
    out.u8(uint8_t(bits));
    out.u8(alpha ? 8 : 0);                            // bottom-left origin, alpha bits
    // Entries go out as blue, green, red, the order the decoder reads back into BGR.
    for (int i = 0; i < mapLength; ++i) {
        const uint32_t c = px.GetPaletteEntry(i);
        out.u8(colourBlue(c));
        out.u8(colourGreen(c));
        out.u8(colourRed(c));
    }
    // Rows bottom first.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = px.Row(y);
        if (palette) {
            out.write(row, size_t(width));
        } else if (!alpha) {
            out.write(row, size_t(width) * 3);
        } else {
            const uint8_t* a = image->alpha->Row(y);
            // 32-bit pixels interleave the three BGR bytes with the alpha byte.
            for (int x = 0; x < width; ++x) {
                out.write(row + x * 3, 3);
                out.u8(a[x]);
            }
        }
    }
    return true;
}

}  // namespace pixmara
