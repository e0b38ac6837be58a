#pragma once
// Palette: up to 256 colours (8-bit red, green, blue and a reserved byte)
// and the count in use (2, 16 or 256). Colours cross the API as 32-bit
// colour references: red in the low byte, then green, then blue.

#include <array>
#include <cstdint>

namespace pixmara {

struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, reserved = 0;
    bool operator==(const PaletteEntry&) const = default;
};

inline constexpr uint32_t makeColour(uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16);
}
inline constexpr uint8_t colourRed(uint32_t c) { return uint8_t(c); }
inline constexpr uint8_t colourGreen(uint32_t c) { return uint8_t(c >> 8); }
inline constexpr uint8_t colourBlue(uint32_t c) { return uint8_t(c >> 16); }

struct Palette {
    std::array<PaletteEntry, 256> entries{};
    int count = 256;

    uint32_t colour(int i) const {
        const auto& e = entries[size_t(i)];
        return makeColour(e.red, e.green, e.blue);
    }
    void setColour(int i, uint32_t c) {
        auto& e = entries[size_t(i)];
        e.red = colourRed(c);
        e.green = colourGreen(c);
        e.blue = colourBlue(c);
    }
    bool operator==(const Palette&) const = default;
};

}  // namespace pixmara
