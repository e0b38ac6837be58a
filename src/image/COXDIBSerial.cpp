// The BMP body form of a COXDIB: reading and writing "BM" files with
// uncompressed pixels. Compressed and bit-field BMP files are the BMP
// codec's business; this is the buffer's own serial form.

#include <cstring>

#include "image/COXDIB.h"

namespace pixmara {

namespace {
// Pixel data moves through the stream in pieces of at most this many bytes per call.
constexpr size_t kChunk = 16384;

// Copies n bytes in pieces of at most kChunk and returns false as soon as one read fails, leaving
// dst partly filled; for n = 40000 the parts are 16384, 16384 and 7232.
bool readChunked(ByteReader& in, uint8_t* dst, int64_t n) {
    while (n > 0) {
        const size_t part = size_t(std::min<int64_t>(n, int64_t(kChunk)));
        if (!in.read(dst, part)) return false;
        dst += part;
        n -= int64_t(part);
    }
    return true;
}
}  // namespace

// Builds the image in a separate buffer and moves it into *this only at the end, so any false
// return leaves the current content as it was.
bool COXDIB::ReadDib(ByteReader& in) {
    uint8_t fileHeader[14];
    // Only the signature of the 14-byte file header is checked; its pixel offset is not used, so
    // the pixels are read straight after the colour table.
    if (!in.read(fileHeader, 14) || fileHeader[0] != 'B' || fileHeader[1] != 'M') return false;
    uint32_t headerSize = 0;
    if (!in.u32(headerSize)) return false;

    int32_t width = 0, height = 0, coloursUsed = 0;
    int bits = 0, compression = 0, entryBytes = 4;
    if (headerSize == 12) {
        // Core header: 16-bit width, height, planes and bit count; 3-byte colours.
        uint16_t w16, h16, planes, bc;
        if (!in.u16(w16) || !in.u16(h16) || !in.u16(planes) || !in.u16(bc)) return false;
        width = w16, height = h16, bits = bc, entryBytes = 3;
    } else {
        if (headerSize < 40) return false;
        uint16_t planes, bc;
        uint32_t comp, imageSize, xres, yres, used, important;
        if (!in.i32(width) || !in.i32(height) || !in.u16(planes) || !in.u16(bc) || !in.u32(comp) ||
            !in.u32(imageSize) || !in.u32(xres) || !in.u32(yres) || !in.u32(used) || !in.u32(important))
            return false;
        bits = bc;
        compression = int(comp);
        // More than 256 used colours cannot fit the table room; the count is checked again against
        // the bit depth below.
        if (used > 256) return false;
        coloursUsed = int32_t(used);
        // Later header versions: skip their extra fields to reach the colours.
        if (!in.skip(headerSize - 40)) return false;
    }
    // Core headers leave compression at 0, so only info headers can be refused here.
    if (compression != 0) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (!imageSizeAllowed(width, height)) return false;
    if (bits <= 8 && coloursUsed > (1 << bits)) return false;
    // A used count of 0 means the full table: 8 bits with 0 used gives 256 entries, with 20 used
    // gives 20; deeper images have no table.
    const int colours = bits <= 8 ? (coloursUsed ? coloursUsed : 1 << bits) : 0;

    // Check the whole claim against the data before allocating anything.
    const int64_t srcStride = dibStride(width, bits);
    // Example: 100 x 50 at 24 bits needs a stride of 300 and 15000 pixel bytes plus no table. The
    // sum is computed in 64 bits, and the size limits keep it from overflowing.
    if (int64_t(colours) * entryBytes + srcStride * height > int64_t(in.remaining())) return false;

    // Entries sit 4 bytes apart whatever their size in the file, so 3-byte core entries keep a
    // zero fourth byte from this initialiser.
    uint8_t table[1024] = {};
    for (int i = 0; i < colours; ++i)
        if (!in.read(table + i * 4, size_t(entryBytes))) return false;

    const int storeBits = bits > 8 ? 24 : bits;
    COXDIB result;
    if (!result.allocate(storeBits, width, height, bits <= 8 ? colours : 0)) return false;
    std::memcpy(result.block_.data() + kHeaderSize, table, size_t(colours) * 4);

    if (bits == storeBits) {
        // Same layout in file and block, so all rows, padding included, are read in one chunked
        // pass.
        if (!readChunked(in, result.GetBits(), srcStride * height)) return false;
    } else {
        // 16-bit 5-5-5 and 32-bit pixels become 24-bit, row by row.
        std::vector<uint8_t> row(static_cast<size_t>(srcStride));
        for (int r = 0; r < height; ++r) {
            if (!in.read(row.data(), row.size())) return false;
            // Block row r takes file row r; for top-down files this order is reversed after the
            // loop.
            uint8_t* dst = result.GetBits() + int64_t(r) * result.Stride();
            if (bits == 16) {
                for (int x = 0; x < width; ++x, dst += 3) {
                    const unsigned v = row[size_t(x) * 2] | (row[size_t(x) * 2 + 1] << 8);
                    // Each 5-bit field is shifted up by 3, so a full field of 31 becomes 248, not
                    // 255.
                    dst[0] = uint8_t((v & 31) << 3);
                    dst[1] = uint8_t(((v >> 5) & 31) << 3);
                    dst[2] = uint8_t(((v >> 10) & 31) << 3);
                }
            } else {
                // Keeps the first three bytes of each 4-byte pixel and drops the fourth.
                for (int x = 0; x < width; ++x, dst += 3) std::memcpy(dst, &row[size_t(x) * 4], 3);
            }
        }
    }
    if (topDown) {
        const int64_t stride = result.Stride();
        std::vector<uint8_t> tmp(static_cast<size_t>(stride));
        uint8_t* bitsPtr = result.GetBits();
        // Swaps rows from both ends inward; with 5 rows it swaps 0 with 4 and 1 with 3 and leaves
        // row 2.
        for (int a = 0, b = height - 1; a < b; ++a, --b) {
            std::memcpy(tmp.data(), bitsPtr + a * stride, size_t(stride));
            std::memcpy(bitsPtr + a * stride, bitsPtr + b * stride, size_t(stride));
            std::memcpy(bitsPtr + b * stride, tmp.data(), size_t(stride));
        }
    }
    *this = std::move(result);
    return true;
}

bool COXDIB::WriteDib(ByteWriter& out) const {
    // Refuses an empty buffer or one whose header size is not 40.
    if (IsEmpty() || HeaderInt(0) != kHeaderSize) return false;
    const int32_t compression = HeaderInt(16);
    int64_t imageSize = HeaderInt(20);
    // The header's image size is used only for compression 1 or 2; otherwise it comes from stride
    // times height.
    if (compression != 1 && compression != 2) imageSize = ImageSize();
    const int64_t available = int64_t(block_.size()) - (GetBits() - block_.data());
    // Never writes past the end of the block, whatever the header claims.
    if (imageSize < 0 || imageSize > available) imageSize = available;
    const int table = colourTableBytes();
    out.write("BM", 2);
    out.u32(uint32_t(14 + kHeaderSize + table + imageSize));
    out.u16(0);
    out.u16(0);
    // The pixel offset counts the file header, info header and table: 14 + 40 + 1024 = 1078 for
    // 256 colours.
    out.u32(uint32_t(14 + kHeaderSize + table));
    const size_t headerAt = out.size();
    out.write(block_.data(), size_t(kHeaderSize + table));
    // Patches the copied header's image size so that it matches the pixel bytes written after it.
    out.patchU32(headerAt + 20, uint32_t(imageSize));
    const uint8_t* bits = GetBits();
    for (int64_t done = 0; done < imageSize;) {
        const size_t part = size_t(std::min<int64_t>(imageSize - done, int64_t(kChunk)));
        out.write(bits + done, part);
        done += int64_t(part);
    }
    return true;
}

}  // namespace pixmara
