// ZSoft PCX: reading 1-bit (1 to 4 planes), 2- and 4-bit single-plane,
// 8-bit with the trailing 256-colour palette, and 24/32-bit (3 or 4 planes
// of 8 bits); writing 1, 4 (four bit planes), 8 and 24 bits, run-length
// encoded.

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/CodecImageBuilders.h"

namespace pixmara {

namespace {

// Reads and writes PCX files. The 128-byte header gives the picture window, the bits per plane,
// the plane count and the bytes per plane line. On reading, the body is expanded, run-length or
// raw, into one buffer of `height` lines, each holding `planes` plane lines of `bytesPerLine`
// bytes. That buffer is then spread into a true-colour image or an index image. Palettes come from
// the 16-entry header table or from the 769-byte trailer. Writing emits the header, run-length
// codes each plane line on its own, and appends the 256-colour trailer for 8-bit images.
constexpr int kHeaderSize = 128;
constexpr int kPaletteAt = 16;  // 16 colours of 3 bytes in the header

// Little-endian field; the caller keeps `at + 1` inside `d`, which holds for every header offset
// once 128 bytes are known to exist.
uint16_t u16At(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }

// Undoes the run-length coding of `total` bytes. Runs may cross lines.
bool decodeRle(std::span<const uint8_t> data, bool compressed, size_t total, std::vector<uint8_t>& out) {
    // Raw bodies must hold all `total` bytes; anything after them, such as the palette trailer, is
    // ignored.
    if (!compressed) {
        if (data.size() < total) return false;
        out.assign(data.begin(), data.begin() + std::ptrdiff_t(total));
        return true;
    }
    out.resize(total);
    size_t pos = 0, done = 0;
    while (done < total) {
        if (pos >= data.size()) return false;
        uint8_t b = data[pos++];
        size_t n = 1;
        // A byte with both top bits set is a count in its low six bits (0 to 63), followed by the
        // value; any other byte stands for itself. For example, C3 7F gives three 0x7F bytes, and
        // a count of zero writes nothing.
        if ((b & 0xC0) == 0xC0) {
            n = b & 0x3F;
            if (pos >= data.size()) return false;
            b = data[pos++];
        }
        // A run reaching past `total` is cut short instead of writing past `out`.
        n = std::min(n, total - done);
        std::memset(&out[done], b, n);
        done += n;
    }
    return true;
}

// Runs stop at the end of the `n` bytes, so no run crosses a plane line. Runs of up to 63 bytes
// become 0xC0|run plus the value. A lone byte with both top bits set also needs a count of one, or
// it would be read as a count: five 0x20 bytes give C5 20, and one 0xD0 gives C1 D0.
void putRle(ByteWriter& out, const uint8_t* line, size_t n) {
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
        if (run > 1 || (line[i] & 0xC0) == 0xC0) out.u8(uint8_t(0xC0 | run));
        out.u8(line[i]);
        i += run;
    }
}

}  // namespace

Decoded<CodecFile> decodePcx(std::span<const uint8_t> data) {
    if (data.size() < size_t(kHeaderSize) || data[0] != 10) return badHeader("PCX: manufacturer byte");
    const bool compressed = data[2] == 1;
    const int bits = data[3];
    // The window bounds are inclusive, so xmin 0 and xmax 639 give 640. If max is below min, the
    // result is zero or negative, and imageSizeAllowed decides.
    const int64_t width = int64_t(u16At(data, 8)) - u16At(data, 4) + 1;
    const int64_t height = int64_t(u16At(data, 10)) - u16At(data, 6) + 1;
    const int planes = data[65];
    const int64_t bytesPerLine = u16At(data, 66);
    if (data[2] > 1) return unsupported("PCX: encoding");
    if (!imageSizeAllowed(width, height)) return tooLarge("PCX: picture size");

    // There are three accepted layouts: 1-bit planes (up to 16 colours), one plane of packed 2-,
    // 4- or 8-bit indices, and 3 or 4 planes of 8-bit red, green, blue and optional alpha.
    const bool bitPlanes = bits == 1 && planes >= 1 && planes <= 4;
    const bool packed = (bits == 2 || bits == 4 || bits == 8) && planes == 1;
    const bool rgb = bits == 8 && (planes == 3 || planes == 4);
    if (!bitPlanes && !packed && !rgb) return unsupported("PCX: plane and bit layout");
    // Each plane line must hold `width` samples; 640 one-bit pixels need at least 80 bytes.
    if (bytesPerLine * 8 < width * bits) return badHeader("PCX: bytes per line");

    const size_t lineBytes = size_t(bytesPerLine) * size_t(planes);
    const size_t total = lineBytes * size_t(height);
    const auto body = data.subspan(kHeaderSize);
    // A two-byte run gives at most 63 bytes.
    if (total > (compressed ? body.size() * 32 : body.size())) return truncated("PCX: pixel data");
    // `raw` is only sized to `total` once the bound above has held.
    std::vector<uint8_t> raw;
    if (!decodeRle(body, compressed, total, raw)) return truncated("PCX: pixel data");

    CodecImage image;
    if (rgb) {
        if (!codec::makeTrueColourImage(image, int(width), int(height))) return tooLarge("PCX: picture size");
        if (planes == 4 && !codec::addAlphaPlane(image)) return tooLarge("PCX: picture size");
        for (int64_t y = 0; y < height; ++y) {
            const uint8_t* line = raw.data() + size_t(y) * lineBytes;
            uint8_t* dst = image.pixels.Row(int(y));
            for (int64_t x = 0; x < width; ++x) {
                // Plane lines follow each other inside a line: red at 0, green at `bytesPerLine`,
                // blue at twice that. The image row is BGR.
                dst[x * 3 + 2] = line[x];
                dst[x * 3 + 1] = line[bytesPerLine + x];
                dst[x * 3 + 0] = line[2 * bytesPerLine + x];
            }
            if (planes == 4) std::memcpy(image.alpha->Row(int(y)), line + 3 * bytesPerLine, size_t(width));
        }
    } else {
        // For example, 1 bit × 4 planes gives 4 colour bits, so depth 4 and 16 header colours.
        // Two-bit packed also maps to depth 4.
        const int colourBits = bits * planes;
        const int depth = colourBits == 1 ? 1 : colourBits <= 4 ? 4 : 8;
        if (!codec::makePaletteImage(image, int(width), int(height), depth)) return tooLarge("PCX: picture size");
        COXDIB& px = image.pixels;
        if (colourBits == 8) {
            // The 256-colour table follows a 12 at the end of the file.
            const size_t size = data.size();
            // The trailer is a 12 followed by 768 RGB bytes; without it, index i shows as grey
            // level i.
            if (size >= size_t(kHeaderSize) + 769 && data[size - 769] == 12) {
                for (int i = 0; i < 256; ++i) {
                    const uint8_t* e = data.data() + size - 768 + i * 3;
                    px.SetPaletteEntry(i, makeColour(e[0], e[1], e[2]));
                }
            } else {
                for (int i = 0; i < 256; ++i) px.SetPaletteEntry(i, makeColour(uint8_t(i), uint8_t(i), uint8_t(i)));
            }
        } else {
            const uint8_t* e = data.data() + kPaletteAt;
            bool blank = true;
            for (int i = 0; i < 6; ++i) blank &= e[i] == 0;
            // A 1-bit file whose first two header entries are all zero would show black on black,
            // so it gets black and white instead.
            if (colourBits == 1 && blank) {
                px.SetPaletteEntry(0, makeColour(0, 0, 0));
                px.SetPaletteEntry(1, makeColour(255, 255, 255));
            } else {
                for (int i = 0; i < (1 << colourBits); ++i)
                    px.SetPaletteEntry(i, makeColour(e[i * 3], e[i * 3 + 1], e[i * 3 + 2]));
            }
        }
        for (int64_t y = 0; y < height; ++y) {
            const uint8_t* line = raw.data() + size_t(y) * lineBytes;
            uint8_t* dst = px.Row(int(y));
            if (bits == 8) {
                std::memcpy(dst, line, size_t(width));
            } else if (bits == 1) {
                for (int64_t x = 0; x < width; ++x) {
                    uint8_t v = 0;
                    for (int p = 0; p < planes; ++p)
                        v |= uint8_t(((line[p * bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1) << p);
                    dst[x] = v;
                }
            } else {
                const int perByte = 8 / bits, mask = (1 << bits) - 1;
                for (int64_t x = 0; x < width; ++x) {
                    // The leftmost pixel sits in the high bits. At 2 bits, pixel 1 shifts by 8 -
                    // 2×2 = 4.
                    const int shift = 8 - bits * (int(x % perByte) + 1);
                    dst[x] = uint8_t((line[x / perByte] >> shift) & mask);
                }
            }
        }
    }
    return codec::singleImageFile(std::move(image));
}

bool encodePcx(const CodecFile& file, ByteWriter& out) {
    const CodecImage* image = codec::firstImage(file);
    if (!image) return false;
    const COXDIB& px = image->pixels;
    const int width = px.Width(), height = px.Height();
    const bool trueColour = px.GetBitCount() == 24;
    // A palette image keeps depth 1 or 4 only when its nominal depth says so; otherwise it is
    // written as 8 bits. Depth 4 is stored as four 1-bit planes.
    const int depth = trueColour ? 24 : image->bitDepth == 1 ? 1 : image->bitDepth == 4 ? 4 : 8;
    const int bits = depth == 1 || depth == 4 ? 1 : 8;
    const int planes = depth == 4 ? 4 : depth == 24 ? 3 : 1;
    // For example, width 10 at 1 bit needs 2 bytes, and width 9 at 8 bits needs 9, padded to 10.
    int bytesPerLine = (width * bits + 7) / 8;
    bytesPerLine += bytesPerLine & 1;  // lines are an even number of bytes

    uint8_t header[kHeaderSize] = {};
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = uint8_t(bits);
    // The window minimum stays 0, so the maximum fields hold width - 1 and height - 1.
    header[8] = uint8_t(width - 1), header[9] = uint8_t((width - 1) >> 8);
    header[10] = uint8_t(height - 1), header[11] = uint8_t((height - 1) >> 8);
    header[12] = 72, header[14] = 72;
    // Depth 1 fills 2 header entries, and depth 4 fills all 16.
    if (depth <= 4) {
        for (int i = 0; i < (1 << depth); ++i) {
            const uint32_t c = px.GetPaletteEntry(i);
            header[kPaletteAt + i * 3] = colourRed(c);
            header[kPaletteAt + i * 3 + 1] = colourGreen(c);
            header[kPaletteAt + i * 3 + 2] = colourBlue(c);
        }
    }
    header[65] = uint8_t(planes);
    header[66] = uint8_t(bytesPerLine), header[67] = uint8_t(bytesPerLine >> 8);
    header[68] = 1;  // palette information: colour
    out.write(header, sizeof header);

    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = px.Row(y);
        for (int p = 0; p < planes; ++p) {
            // Cleared for each plane so that padding bytes and unset bits are zero.
            std::fill(line.begin(), line.end(), 0);
            if (depth == 24) {
                // Plane 0 takes byte 2 of each BGR pixel (red), and plane 2 takes byte 0 (blue).
                for (int x = 0; x < width; ++x) line[size_t(x)] = row[x * 3 + 2 - p];
            } else if (depth == 8) {
                std::memcpy(line.data(), row, size_t(width));
            } else {
                // Plane p takes bit p of each index; depth 1 has only plane 0.
                for (int x = 0; x < width; ++x)
                    if ((row[x] >> p) & 1) line[size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
            }
            putRle(out, line.data(), line.size());
        }
    }
    // The trailer the reader looks for: a 12, then 256 RGB triples.
    if (depth == 8) {
        out.u8(12);
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = px.GetPaletteEntry(i);
            out.u8(colourRed(c));
            out.u8(colourGreen(c));
            out.u8(colourBlue(c));
        }
    }
    return true;
}

}  // namespace pixmara
