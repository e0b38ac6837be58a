#pragma once
// Mapping packed RGB pixels to palette indices: nearest colour alone, or
// with serpentine error diffusion (rows alternately left to right and
// right to left). The two-value dither passes half the error to the next
// pixel in the row and half to the pixel below; Floyd-Steinberg passes
// 7/16 ahead, 3/16 below behind, 5/16 below and 1/16 below ahead. Errors
// are gathered in sixteenths and divided with rounding ((e + 8) >> 4).
// The whole error is passed on; a channel plus its error is clamped to
// 0..255.

#include <cstdint>
#include <span>
#include <vector>

#include "colour/PackedPixels.h"

namespace pixmara {

// The conversion methods, numbered as the dialog's radio buttons.
enum class DitherMethod { None = 0, TwoValue = 1, FloydSteinberg = 2 };

// Writes width * height indices for the packed top-down RGB pixels. The
// palette must have 1 to 256 entries.
void mapToPalette(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette, DitherMethod method,
                  uint8_t* indices);

// The colours each entry was chosen for while mapping: the pixel plus the
// error it was given, summed per entry.
struct ChosenColourSums {
    struct Sum {
        uint64_t red = 0, green = 0, blue = 0, count = 0;
    };
    std::vector<Sum> entries;
};

// mapToPalette, also summing per entry the colours it was chosen for.
void mapToPaletteSummed(const uint8_t* rgb, int width, int height, std::span<const RgbColour> palette,
                        DitherMethod method, uint8_t* indices, ChosenColourSums& sums);

}  // namespace pixmara
