/*
 * Converts brush sets to and from the .bsh byte layout. A file starts with a five-byte magic and
 * five little-endian 32-bit fields: true-colour flag, frame count, width, height and transparent
 * value, 25 bytes in all. For 256-colour brushes only, a 1024-byte palette of 256 four-byte
 * entries follows. The frames come last, back to back. brushFileContentOf fills a BrushFileContent
 * from a BrushSet and encodeBrushFile writes it out. decodeBrushFile checks the magic, the header
 * ranges and the total length before copying any frame, so a bad file gives a fault and an empty
 * content.
 */
#include "brush/BrushFile.h"

#include <cstring>

#include "brush/Brush.h"
#include "image/Palette.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

// The low byte goes first, so fields are little-endian on any host.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// The caller must make sure four bytes exist at p; decodeBrushFile checks the header length and
// then the full needed length before reading.
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

std::vector<uint8_t> encodeBrushFile(const BrushFileContent& c) {
    std::vector<uint8_t> out;
    const size_t bpp = c.trueColour ? 3 : 1;
    // Negative sides count as zero, so an inconsistent content reserves nothing instead of
    // wrapping to a huge size_t.
    const size_t frameBytes = size_t(std::max(0, c.width)) * size_t(std::max(0, c.height)) * bpp;
    out.reserve(kBrushHeaderSize + (c.trueColour ? 0 : kBrushPaletteSize) + frameBytes * c.frames.size());
    out.insert(out.end(), std::begin(kBrushFileMagic), std::end(kBrushFileMagic));
    // Field order fixes the offsets decodeBrushFile reads: flag at 5, count at 9, width at 13,
    // height at 17, transparent value at 21.
    putU32(out, c.trueColour ? 1 : 0);
    putU32(out, uint32_t(c.frames.size()));
    putU32(out, uint32_t(c.width));
    putU32(out, uint32_t(c.height));
    // A colour reference is red, green, blue, 0 in file order already.
    putU32(out, c.trueColour ? (c.transparent & 0xFFFFFF) : c.transparent);
    if (!c.trueColour)
        for (uint32_t entry : c.palette) putU32(out, entry & 0xFFFFFF);
    for (const auto& frame : c.frames) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

BrushFileRead decodeBrushFile(std::span<const uint8_t> bytes) {
    BrushFileRead read;
    // The magic is tested before the length, so a short file that is not a brush file reports
    // BadMagic rather than Truncated.
    if (bytes.size() < sizeof kBrushFileMagic || std::memcmp(bytes.data(), kBrushFileMagic, sizeof kBrushFileMagic) != 0) {
        read.fault = BrushFileFault::BadMagic;
        return read;
    }
    if (bytes.size() < kBrushHeaderSize) {
        read.fault = BrushFileFault::Truncated;
        return read;
    }
    const uint8_t* p = bytes.data();
    const bool trueColour = getU32(p + 5) != 0;
    // The fields are read as signed, so a field with the top bit set becomes negative and fails
    // the range check. For example, 0xFFFFFFFF reads as -1 and gives BadHeader.
    const int32_t count = int32_t(getU32(p + 9));
    const int32_t width = int32_t(getU32(p + 13));
    const int32_t height = int32_t(getU32(p + 17));
    if (count < 1 || count > kMaxBrushFileFrames || width < 1 || width > kMaxBrushFileSide || height < 1 ||
        height > kMaxBrushFileSide) {
        read.fault = BrushFileFault::BadHeader;
        return read;
    }
    const uint64_t bpp = trueColour ? 3 : 1;
    // Uses 64 bits because the largest accepted file, 65535 x 65535 x 3 bytes x 2048 frames, is
    // about 2.6e13 bytes, past 32 bits.
    const uint64_t frameBytes = uint64_t(width) * uint64_t(height) * bpp;
    const uint64_t paletteBytes = trueColour ? 0 : kBrushPaletteSize;
    const uint64_t needed = kBrushHeaderSize + paletteBytes + frameBytes * uint64_t(count);
    // A longer file is accepted; bytes past the last frame are ignored.
    if (bytes.size() < needed) {
        read.fault = BrushFileFault::Truncated;
        return read;
    }
    BrushFileContent& c = read.content;
    c.trueColour = trueColour;
    c.width = width;
    c.height = height;
    const uint32_t transparent = getU32(p + 21);
    // A 256-colour brush's transparent colour is a palette index.
    if (!trueColour && transparent > 255) {
        read.fault = BrushFileFault::BadHeader;
        return read;
    }
    c.transparent = trueColour ? (transparent & 0xFFFFFF) : transparent;
    const uint8_t* at = p + kBrushHeaderSize;
    if (!trueColour) {
        for (size_t i = 0; i < 256; ++i) c.palette[i] = getU32(at + i * 4) & 0xFFFFFF;
        at += kBrushPaletteSize;
    }
    c.frames.reserve(size_t(count));
    // Each frame copies frameBytes from `at` and then advances; the needed-size check keeps every
    // copy inside `bytes`.
    for (int32_t f = 0; f < count; ++f, at += frameBytes) c.frames.emplace_back(at, at + frameBytes);
    return read;
}

BrushFileContent brushFileContentOf(const BrushSet& set, const std::array<uint32_t, 256>& fallbackPalette) {
    BrushFileContent c;
    c.trueColour = set.trueColour;
    c.width = set.width;
    c.height = set.height;
    c.transparent = set.transparent;
    // A set with no palette (custom shapes, true-colour sets) takes the fallback; for a
    // true-colour set the palette is not written anyway.
    c.palette = set.palette ? *set.palette : fallbackPalette;
    c.frames = set.frames;
    return c;
}

std::string withBrushExtension(const std::string& path) {
    const std::string lower = platform::toLowerAscii(path);
    // The test runs on a lower-cased copy but returns the caller's path, so "Tool.BSH" stays as it
    // is and "tool" becomes "tool.bsh".
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".bsh") == 0) return path;
    return path + ".bsh";
}

}  // namespace pixmara
