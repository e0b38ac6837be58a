#pragma once
// Our own palette file (.pal): exactly 1029 bytes, the letters "PMPAL"
// then 256 entries of blue, green, red and a reserved byte (written 0,
// ignored on load). The layout is described in docs/palette-file.md.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixmara {

inline constexpr int kPaletteFileSize = 1029;
inline constexpr const char kPaletteFileMagic[] = "PMPAL";

// The file's bytes for 256 colours (colour references, red in the low byte).
std::vector<uint8_t> encodePaletteFile(const std::array<uint32_t, 256>& colours);
// The 256 colours of a file, or nothing when the magic is missing or the
// file is too short to hold all 256 entries (bytes after them are ignored).
std::optional<std::array<uint32_t, 256>> decodePaletteFile(std::span<const uint8_t> bytes);
bool hasPaletteFileMagic(std::span<const uint8_t> bytes);

// ".pal" appended unless the name already ends in it (compared without
// case); the name itself keeps its letter case.
std::string withPaletteExtension(const std::string& path);

}  // namespace pixmara
