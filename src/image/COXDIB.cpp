/*
 * Manages a packed device-independent bitmap held in one byte block: a BITMAPINFOHEADER, a colour
 * table, the pixel rows and some spare room. allocate lays the block out, Create fills the default
 * palette, and the accessors read header fields, palette entries and rows straight from the block.
 * Other routines copy images, adopt a packed image, resize by repeating or dropping rows and
 * columns, and convert between depths. Nearly every mutating path calls changed() before touching
 * the block.
 */
#include "image/COXDIB.h"

#include <algorithm>
#include <cstring>

#include "image/DefaultPalette.h"

namespace pixmara {

namespace {

// Header field offsets of BITMAPINFOHEADER.
constexpr int kSize = 0, kWidth = 4, kHeight = 8, kPlanes = 12, kBitCount = 14,
              kCompression = 16, kImageSize = 20, kClrUsed = 32;

// Rounds a requested depth up to a stored one: 2 gives 4, 16 or 32 gives 24.
int mapBitCount(int requested) {
    if (requested <= 1) return 1;
    if (requested <= 4) return 4;
    if (requested <= 8) return 8;
    return 24;
}

// 4-bit images record 16 colours in use, 8-bit images 256; 1-bit and 24-bit record 0.
int coloursUsedFor(int bits) {
    return bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

void putI32(uint8_t* p, int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}
int32_t getI32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                   (uint32_t(p[3]) << 24));
}
int getU16(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

// The sizes are 64-bit, so width * height cannot overflow before it is compared with the pixel
// limit.
bool imageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// On a refused size or a failed allocation the image is emptied and false is returned.
bool COXDIB::allocate(int bits, int width, int height, int coloursUsed, uint8_t pixelFill) {
    changed();
    if (!imageSizeAllowed(width, height)) {
        Empty();
        return false;
    }
    const int64_t stride = dibStride(width, bits);
    // The block always reserves the full table room, whatever the depth, plus the rows.
    const int64_t bytes = kHeaderSize + kTableRoom + stride * height;
    try {
        block_.resize(size_t(bytes));  // keeps the old capacity when it suffices
    } catch (const std::bad_alloc&) {
        Empty();
        return false;
    }
    // Pixels start right after the colours in use; the unused table room
    // sits after the rows.
    const int64_t tableBytes = bits <= 8 ? int64_t(coloursUsed ? coloursUsed : 1 << bits) * 4 : 0;
    // Example: 8 bits with coloursUsed 0 takes 1 << 8 = 256 entries, so 1024 table bytes come
    // before the pixels.
    const int64_t pixelStart = kHeaderSize + tableBytes, pixelEnd = pixelStart + stride * height;
    std::memset(block_.data(), 0, size_t(pixelStart));
    std::memset(block_.data() + pixelStart, pixelFill, size_t(stride * height));
    // The table room left unused at the end of the block is zeroed.
    std::memset(block_.data() + pixelEnd, 0, size_t(bytes - pixelEnd));
    uint8_t* h = block_.data();
    putI32(h + kSize, kHeaderSize);
    putI32(h + kWidth, width);
    putI32(h + kHeight, height);
    h[kPlanes] = 1;
    h[kBitCount] = uint8_t(bits);
    // The image-size field holds only the rows, stride times height.
    putI32(h + kImageSize, int32_t(stride * height));
    putI32(h + kClrUsed, coloursUsed);
    return true;
}

bool COXDIB::Create(int bitCount, int width, int height) {
    const int bits = mapBitCount(bitCount);
    const int used = coloursUsedFor(bits);
    // 24-bit pixels start with every byte at 255; palette images start at index 0.
    if (!allocate(bits, width, height, used, bits == 24 ? 255 : 0)) return false;
    uint8_t* table = block_.data() + kHeaderSize;
    const auto& words = DefaultPalette();
    for (int i = 0; i < used; ++i) {
        // Stored as written: low byte -> blue, next -> green, third -> red.
        table[i * 4 + 0] = uint8_t(words[size_t(i)]);
        table[i * 4 + 1] = uint8_t(words[size_t(i)] >> 8);
        table[i * 4 + 2] = uint8_t(words[size_t(i)] >> 16);
        table[i * 4 + 3] = 0;
    }
    // A new image carries no flags from whatever the block held before.
    flags = 0;
    return true;
}

void COXDIB::Empty() {
    changed();
    // shrink_to_fit releases the memory, not just the contents.
    block_.clear();
    block_.shrink_to_fit();
    flags = 0;
}

void COXDIB::CopyFrom(const COXDIB& other) {
    // Self-copy is skipped before changed() runs.
    if (this == &other) return;
    changed();
    block_ = other.block_;
    flags = other.flags;
}

bool COXDIB::CopyTo(COXDIB& destination) const {
    if (IsEmpty()) {
        destination.Empty();
        return false;
    }
    const int bits = GetBitCount();
    // The block can be copied whole only when it has exactly the layout Create would give for
    // these dimensions: a full-size header, no compression, a stored depth, the default colour
    // count, bottom-up rows and the full table room.
    const bool createShaped = HeaderInt(kSize) == kHeaderSize && HeaderInt(kCompression) == 0 &&
                              (bits == 1 || bits == 4 || bits == 8 || bits == 24) &&
                              HeaderInt(kClrUsed) == coloursUsedFor(bits) && HeaderInt(kHeight) > 0 &&
                              block_.size() == size_t(kHeaderSize + kTableRoom + ImageSize());
    if (createShaped) {
        // Same bytes Create + copying the table and rows would produce.
        destination.changed();
        destination.block_ = block_;
        destination.flags = 0;
        return true;
    }
    if (!destination.Create(bits, Width(), Height())) return false;
    // Otherwise the palette and rows are copied into a fresh Create'd image, up to the smaller
    // colour count and stride.
    const int n = std::min(NumColours(), destination.NumColours());
    for (int i = 0; i < n; ++i) destination.SetPaletteEntry(i, GetPaletteEntry(i));
    const int64_t rowBytes = std::min(Stride(), destination.Stride());
    for (int y = 0; y < Height(); ++y) std::memcpy(destination.Row(y), Row(y), size_t(rowBytes));
    return true;
}

void COXDIB::AttachHandle(std::span<const uint8_t> packed) {
    // Any check that fails returns early, leaving the current image as it was.
    if (packed.size() < size_t(kHeaderSize) || getI32(packed.data()) != kHeaderSize) return;
    const int32_t w = getI32(packed.data() + kWidth);
    const int32_t h = getI32(packed.data() + kHeight);
    const int bits = getU16(packed.data() + kBitCount);
    const int32_t used = getI32(packed.data() + kClrUsed);
    if (!imageSizeAllowed(w, h) || getI32(packed.data() + kCompression) != 0) return;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return;
    const int maxColours = bits <= 8 ? (1 << bits) : 0;
    // A colour count above the depth's maximum, or a negative one, is refused.
    if (used < 0 || used > maxColours) return;
    const int colours = bits <= 8 ? (used ? used : maxColours) : 0;
    // The needed size covers the header, the colours actually in use and the rows. Bytes past that
    // in the input are not copied.
    const int64_t need = kHeaderSize + int64_t(colours) * 4 + dibStride(w, bits) * h;
    if (int64_t(packed.size()) < need) return;
    changed();
    block_.assign(packed.begin(), packed.begin() + need);
    flags = 0;
}

int32_t COXDIB::HeaderInt(int offset) const {
    // An empty image reads every header field as 0.
    if (IsEmpty()) return 0;
    return getI32(block_.data() + offset);
}

void COXDIB::SetHeaderInt(int offset, int32_t value) {
    changed();
    if (!IsEmpty()) putI32(block_.data() + offset, value);
}

int COXDIB::Width() const {
    if (IsEmpty()) return 0;
    // A 12-byte header keeps width, height and bit count as 16-bit fields at offsets 4, 6 and 10.
    if (HeaderInt(kSize) == 12) return getU16(block_.data() + 4);
    return HeaderInt(kWidth);
}

int COXDIB::Height() const {
    if (IsEmpty()) return 0;
    if (HeaderInt(kSize) == 12) return getU16(block_.data() + 6);
    return HeaderInt(kHeight);
}

int COXDIB::GetBitCount() const {
    if (IsEmpty()) return 0;
    if (HeaderInt(kSize) == 12) return getU16(block_.data() + 10);
    return getU16(block_.data() + kBitCount);
}

int COXDIB::NumColours() const {
    if (IsEmpty()) return 0;
    const int bits = GetBitCount();
    if (bits > 8) return 0;
    const int32_t used = HeaderInt(kClrUsed);
    // A colour-used count of 0 means the full table for the depth, e.g. 16 for 4 bits.
    return used ? used : (1 << bits);
}

uint8_t* COXDIB::GetBits() {
    changed();  // the caller may write through the pointer
    return IsEmpty() ? nullptr : block_.data() + kHeaderSize + colourTableBytes();
}
const uint8_t* COXDIB::GetBits() const {
    return IsEmpty() ? nullptr : block_.data() + kHeaderSize + colourTableBytes();
}

std::span<const uint8_t> COXDIB::PackedDib() const {
    if (IsEmpty()) return {};
    // The span ends after the rows, so it leaves out the spare table room kept in the block.
    return {block_.data(), size_t(kHeaderSize + colourTableBytes() + ImageSize())};
}

uint32_t COXDIB::GetPaletteEntry(int index) const {
    if (IsEmpty() || index < 0 || index > 255) return 0;
    const uint8_t* e = block_.data() + kHeaderSize + index * 4;
    // Entries are stored blue, green, red, so the bytes are read back in reverse to build the
    // colour.
    return makeColour(e[2], e[1], e[0]);
}

void COXDIB::SetPaletteEntry(int index, uint32_t colour) {
    // Indices outside 0 to 255 are ignored. The reserved fourth byte keeps its value.
    if (IsEmpty() || index < 0 || index > 255) return;
    changed();
    uint8_t* e = block_.data() + kHeaderSize + index * 4;
    e[0] = colourBlue(colour);
    e[1] = colourGreen(colour);
    e[2] = colourRed(colour);
}

void COXDIB::SetMonoColours(uint32_t c0, uint32_t c1) {
    // Only 1-bit images have these two colours; for other depths c0 and c1 are left as they were.
    if (GetBitCount() != 1) return;
    SetPaletteEntry(0, c0);
    SetPaletteEntry(1, c1);
}

void COXDIB::GetMonoColours(uint32_t& c0, uint32_t& c1) const {
    if (GetBitCount() != 1) return;
    c0 = GetPaletteEntry(0);
    c1 = GetPaletteEntry(1);
}

Palette COXDIB::GetPalette() const {
    Palette p;
    p.count = NumColours();
    for (int i = 0; i < p.count; ++i) {
        const uint8_t* e = block_.data() + kHeaderSize + i * 4;
        p.entries[size_t(i)] = {e[2], e[1], e[0], e[3]};
    }
    return p;
}

void COXDIB::SetPalette(const Palette& palette) {
    changed();
    // At most the image's own colour count is written, and the reserved byte is copied too.
    const int n = std::min(palette.count, NumColours());
    for (int i = 0; i < n; ++i) {
        uint8_t* e = block_.data() + kHeaderSize + i * 4;
        const auto& s = palette.entries[size_t(i)];
        e[0] = s.blue;
        e[1] = s.green;
        e[2] = s.red;
        e[3] = s.reserved;
    }
}

// Gives, for each old pixel, how many times it appears in the new size; zero drops it. An error
// term spreads the repeats evenly: 2 to 3 gives {2, 1}, 3 to 2 gives {1, 0, 1}.
std::vector<int> resizeRepeatCounts(int oldSize, int newSize) {
    std::vector<int> counts(size_t(std::max(oldSize, 0)), 0);
    int64_t err = 0;
    const int64_t w = oldSize;
    for (int i = 0; i < oldSize; ++i) {
        err += 2 * (int64_t(newSize) - w);
        const int64_t s = err <= 0 ? -1 : 1;
        // For 3 to 2 the second step has err -4, so d = (-4 - 3) / 6 = -1 and the count is 0; err
        // then rises by 6 to 2.
        const int64_t d = (err + s * w) / (2 * w);  // truncates toward zero
        counts[size_t(i)] = int(d + 1);
        if (d != 0) err -= 2 * w * d;
    }
    return counts;
}

bool COXDIB::ResizeTo(int newWidth, int newHeight) {
    changed();
    const int bits = GetBitCount();
    // Only 8-bit and 24-bit images can be resized; other depths return false and leave the image
    // as it was.
    if (bits != 8 && bits != 24) return false;
    if (!imageSizeAllowed(newWidth, newHeight)) return false;
    const int bpp = bits / 8;
    const int w = Width(), h = Height();
    const auto columns = resizeRepeatCounts(w, newWidth);
    const auto rows = resizeRepeatCounts(h, newHeight);

    COXDIB result;
    // The result keeps the colour-used count, and the whole colour table is copied next.
    if (!result.allocate(bits, newWidth, newHeight, HeaderInt(kClrUsed))) return false;
    std::memcpy(result.block_.data() + kHeaderSize, block_.data() + kHeaderSize, size_t(colourTableBytes()));
    const int64_t dstStride = result.Stride();

    // Where each destination column reads from, in bytes, computed once.
    std::vector<int32_t> sourceOffset;
    sourceOffset.reserve(size_t(newWidth));
    for (int sx = 0; sx < w; ++sx)
        for (int k = 0; k < columns[size_t(sx)]; ++k) sourceOffset.push_back(sx * bpp);

    // Build each kept source row once, then repeat it; rows run top-down.
    int dy = 0;
    for (int sy = 0; sy < h; ++sy) {
        const int repeat = rows[size_t(sy)];
        // A source row with a count of 0 is left out of the result.
        if (repeat <= 0) continue;
        const uint8_t* src = Row(sy);
        uint8_t* dst = result.Row(dy);
        if (bpp == 1) {
            for (int x = 0; x < newWidth; ++x) dst[x] = src[sourceOffset[size_t(x)]];
        } else {
            // 4-byte moves whose spare byte the next pixel overwrites; the
            // last pixel of the row moves exactly 3 bytes. Reading one byte
            // past a source pixel stays inside the block.
            for (int x = 0; x + 1 < newWidth; ++x) std::memcpy(dst + x * 3, src + sourceOffset[size_t(x)], 4);
            std::memcpy(dst + (newWidth - 1) * 3, src + sourceOffset[size_t(newWidth - 1)], 3);
        }
        ++dy;
        // Repeated rows are byte copies of the row just built, not rebuilt from the source.
        for (int k = 1; k < repeat; ++k, ++dy) std::memcpy(result.Row(dy), dst, size_t(dstStride));
    }
    // The flags are carried over, and the result replaces this image only after it is complete.
    result.flags = flags;
    *this = std::move(result);
    return true;
}

bool COXDIB::ConvertTo4(COXDIB& destination) const {
    if (GetBitCount() != 8) return false;
    if (!destination.Create(4, Width(), Height())) return false;
    for (int i = 0; i < 16; ++i) destination.SetPaletteEntry(i, GetPaletteEntry(i));
    const int w = Width();
    for (int y = 0; y < Height(); ++y) {
        const uint8_t* src = Row(y);
        uint8_t* dst = destination.Row(y);
        // Only the low four bits of each index are kept, two per byte with the left pixel high:
        // indices 0x12 and 0x35 pack to 0x25.
        for (int x = 0; x + 1 < w; x += 2) *dst++ = uint8_t(((src[x] & 15) << 4) | (src[x + 1] & 15));
        // With an odd width, the last pixel goes in the high nibble and the low nibble stays 0.
        if (w & 1) *dst = uint8_t((src[w - 1] & 15) << 4);
    }
    return true;
}

bool COXDIB::ConvertTo1(COXDIB& destination) const {
    if (GetBitCount() != 8) return false;
    if (!destination.Create(1, Width(), Height())) return false;
    destination.SetPaletteEntry(0, GetPaletteEntry(0));
    destination.SetPaletteEntry(1, GetPaletteEntry(1));
    const int w = Width();
    for (int y = 0; y < Height(); ++y) {
        const uint8_t* src = Row(y);
        uint8_t* dst = destination.Row(y);
        for (int x = 0; x < w; ++x)
            if (src[x] & 1) dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
    return true;
}

bool COXDIB::ConvertTo24(COXDIB& destination) const {
    const int bits = GetBitCount();
    // A 24-bit source is simply copied; depths other than 8 and 24 return false.
    if (bits == 24) return CopyTo(destination);
    if (bits != 8) return false;
    if (!destination.Create(24, Width(), Height())) return false;
    // A 256-entry lookup of BGR triples in 32-bit words: each pixel is one
    // 4-byte store whose spare byte the next pixel overwrites. The spare
    // byte of the very last pixel lands in the block's unused tail.
    uint32_t lut[256] = {};
    const uint8_t* table = block_.data() + kHeaderSize;
    // Only the colours in use are filled in; indices past them map to black.
    for (int i = 0; i < NumColours(); ++i) std::memcpy(&lut[i], table + i * 4, 3);
    const int w = Width();
    const int64_t dstStride = destination.Stride();
    const uint8_t* srcBits = GetBits();
    uint8_t* dstBits = destination.GetBits();
    for (int r = 0; r < Height(); ++r) {  // memory order, bottom row first
        const uint8_t* src = srcBits + r * Stride();
        uint8_t* dst = dstBits + r * dstStride;
        for (int x = 0; x < w; ++x, dst += 3) std::memcpy(dst, &lut[src[x]], 4);
    }
    return true;
}

bool COXDIB::ExpandTo8() {
    const int bits = GetBitCount();
    // An 8-bit image already counts as done; 24-bit and other depths return false without change.
    if (bits != 1 && bits != 4) return bits == 8;
    // A copy is kept first, so a failed Create can restore the image.
    const COXDIB packed = *this;
    const int keep = bits == 1 ? 2 : 16;
    if (!Create(8, packed.Width(), packed.Height())) {
        *this = packed;
        return false;
    }
    // Only the entries the packed depth can use are copied: 2 for 1 bit, 16 for 4 bits.
    for (int i = 0; i < keep; ++i) SetPaletteEntry(i, packed.GetPaletteEntry(i));
    const int w = Width();
    for (int y = 0; y < Height(); ++y) {
        const uint8_t* src = packed.Row(y);
        uint8_t* dst = Row(y);
        if (bits == 4) {
            // Each nibble becomes one index, high nibble first: the byte 0xA7 gives 10 then 7.
            for (int x = 0; x < w; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 15) : (src[x >> 1] >> 4);
        } else {
            for (int x = 0; x < w; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }
    // Create cleared the flags, so the packed image's flags are put back.
    flags = packed.flags;
    return true;
}

void COXDIB::MapToPalette(const Palette* palette, int mode) {
    changed();
    const int n = std::min(NumColours(), 256);
    uint8_t* table = block_.data() + kHeaderSize;
    for (int i = 0; i < n; ++i) {
        uint8_t* e = table + i * 4;
        if (mode == 1) {
            // Mode 1 stores each entry's own index as a little-endian word, so entry 5 gets bytes
            // 5, 0, 0, 0.
            putI32(e, i);
        } else if (palette) {
            const auto& s = palette->entries[size_t(i)];
            e[0] = s.blue, e[1] = s.green, e[2] = s.red, e[3] = 0;
        } else {
            // Without a palette the entries come from the default palette, in the byte order
            // Create uses.
            const uint32_t word = DefaultPalette()[size_t(i)];
            e[0] = uint8_t(word), e[1] = uint8_t(word >> 8), e[2] = uint8_t(word >> 16), e[3] = 0;
        }
    }
}

}  // namespace pixmara
