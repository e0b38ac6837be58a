// Wireless bitmap, type 0: a 1-bit image, rows of bits with the leftmost
// pixel in the most significant bit, 1 for white and 0 for black.

#include <algorithm>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"

namespace pixmara {

namespace {

// A multi-byte integer: seven bits per byte, most significant first, the
// top bit set on every byte but the last.
bool readVarInt(ByteReader& in, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 5; ++i) {
        uint8_t b = 0;
        if (!in.u8(b)) return false;
        if (value > (0xFFFFFFFFu >> 7)) return false;
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    return false;
}

void writeVarInt(ByteWriter& out, uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 1) out.u8(bytes[--n] | 0x80);
    out.u8(bytes[0]);
}

int brightness(uint32_t c) { return colourRed(c) + colourGreen(c) + colourBlue(c); }

}  // namespace

Decoded<CodecFile> decodeWbmp(std::span<const uint8_t> data) {
    ByteReader in(data);
    uint32_t type = 0, width = 0, height = 0;
    uint8_t fixedHeader = 0;
    if (!readVarInt(in, type) || type != 0) return unsupported("WBMP: type other than 0");
    // Extension headers are not used by type 0.
    if (!in.u8(fixedHeader) || (fixedHeader & 0x80)) return badHeader("WBMP: fixed header");
    if (!readVarInt(in, width) || !readVarInt(in, height)) return truncated("WBMP: width and height");
    if (!imageSizeAllowed(width, height)) return tooLarge("WBMP: picture size");
    const size_t rowBytes = (size_t(width) + 7) / 8;
    if (rowBytes * height > in.remaining()) return truncated("WBMP: pixel rows");

    CodecImage image;
    if (!codec::makePaletteImage(image, int(width), int(height), 1)) return tooLarge("WBMP: picture size");
    image.pixels.SetPaletteEntry(0, makeColour(0, 0, 0));
    image.pixels.SetPaletteEntry(1, makeColour(255, 255, 255));
    for (uint32_t y = 0; y < height; ++y) {
        const auto row = in.take(rowBytes);
        uint8_t* dst = image.pixels.Row(int(y));
        for (uint32_t x = 0; x < width; ++x) dst[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return codec::singleImageFile(std::move(image));
}

bool encodeWbmp(const CodecFile& file, ByteWriter& out) {
    const CodecImage* image = codec::firstImage(file);
    if (!image || image->bitDepth != 1 || image->pixels.GetBitCount() != 8) return false;
    const COXDIB& px = image->pixels;
    const int width = px.Width(), height = px.Height();
    // The format's bit 1 is white: a palette whose entry 0 is the lighter
    // colour is written with its indices inverted so the picture looks the same.
    const bool invert = brightness(px.GetPaletteEntry(0)) > brightness(px.GetPaletteEntry(1));
    out.u8(0);
    out.u8(0);
    writeVarInt(out, uint32_t(width));
    writeVarInt(out, uint32_t(height));
    std::vector<uint8_t> row((size_t(width) + 7) / 8);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* src = px.Row(y);
        for (int x = 0; x < width; ++x)
            if (((src[x] & 1) != 0) != invert) row[size_t(x) >> 3] |= uint8_t(0x80 >> (x & 7));
        out.write(row.data(), row.size());
    }
    return true;
}

}  // namespace pixmara
