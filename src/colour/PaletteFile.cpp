/*
 * Converts 256 colour references to and from the bytes of the .pal file, and appends the file's
 * extension to a chosen name. Each entry sits at 5 + 4 × i, so the 256 entries end at exactly 1029
 * bytes.
 */
#include "colour/PaletteFile.h"

#include <cstring>

#include "platform/FileIO.h"

namespace pixmara {

std::vector<uint8_t> encodePaletteFile(const std::array<uint32_t, 256>& colours) {
    std::vector<uint8_t> bytes(kPaletteFileSize, 0);
    // Only the five letters are copied, not the string's terminating zero.
    std::memcpy(bytes.data(), kPaletteFileMagic, 5);
    for (int i = 0; i < 256; ++i) {
        uint8_t* e = bytes.data() + 5 + i * 4;
        const uint32_t c = colours[size_t(i)];
        // Red is the low byte of a reference, so blue is written first: 0x00102030 becomes 0x10,
        // 0x20, 0x30, 0.
        e[0] = uint8_t(c >> 16);
        e[1] = uint8_t(c >> 8);
        e[2] = uint8_t(c);
    }
    return bytes;
}

bool hasPaletteFileMagic(std::span<const uint8_t> bytes) {
    return bytes.size() >= 5 && std::memcmp(bytes.data(), kPaletteFileMagic, 5) == 0;
}

std::optional<std::array<uint32_t, 256>> decodePaletteFile(std::span<const uint8_t> bytes) {
    if (!hasPaletteFileMagic(bytes) || bytes.size() < size_t(kPaletteFileSize)) return std::nullopt;
    std::array<uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = bytes.data() + 5 + i * 4;
        colours[size_t(i)] = uint32_t(e[2]) | (uint32_t(e[1]) << 8) | (uint32_t(e[0]) << 16);
    }
    return colours;
}

std::string withPaletteExtension(const std::string& path) {
    const std::string lower = platform::toLowerAscii(path);
    // "Colours.PAL" is kept as it is; "Colours" becomes "Colours.pal".
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".pal") == 0) return path;
    return path + ".pal";
}

}  // namespace pixmara
