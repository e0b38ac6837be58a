#pragma once
// Brush files (.bsh): one image set of the brush with all its frames, as
// docs/bsh-format.md lays it out. Reading checks every size against the
// data before anything is allocated.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixmara {

struct BrushSet;

// What a brush file holds.
struct BrushFileContent {
    bool trueColour = false;
    int width = 0, height = 0;
    uint32_t transparent = 0;             // palette index, or colour reference (red in the low byte)
    std::array<uint32_t, 256> palette{};  // 256-colour brushes only, colour references
    std::vector<std::vector<uint8_t>> frames;
};

inline constexpr char kBrushFileMagic[5] = {'P', 'M', 'B', 'S', 'H'};
inline constexpr size_t kBrushHeaderSize = 25;
inline constexpr size_t kBrushPaletteSize = 1024;
// Sizes a reader accepts.
inline constexpr int kMaxBrushFileFrames = 2048;
inline constexpr int kMaxBrushFileSide = 65535;

enum class BrushFileFault {
    None,
    BadMagic,     // not a brush file at all
    BadHeader,    // frame count or a side out of range
    Truncated,    // shorter than its header says
};

struct BrushFileRead {
    BrushFileFault fault = BrushFileFault::None;
    BrushFileContent content;
    bool ok() const { return fault == BrushFileFault::None; }
};

// The bytes of a file holding `content` (frames of the wrong size are written
// as they are; the caller hands a consistent set).
std::vector<uint8_t> encodeBrushFile(const BrushFileContent& content);
BrushFileRead decodeBrushFile(std::span<const uint8_t> bytes);

// The content of a brush set; a 256-colour set without a palette of its
// own takes `fallbackPalette`.
BrushFileContent brushFileContentOf(const BrushSet& set, const std::array<uint32_t, 256>& fallbackPalette);

// ".bsh" appended unless the name already ends in it (in any case); the
// name keeps its own case.
std::string withBrushExtension(const std::string& path);

}  // namespace pixmara
