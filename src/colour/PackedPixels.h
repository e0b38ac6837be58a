#pragma once
// The working buffers of colour-depth conversion: a top-down buffer of
// red, green, blue triples and a top-down buffer of one palette index per
// pixel, both packed without row fill. Images are copied into and out of
// them row by row (COXDIB rows are bottom-up and filled to four bytes).

#include <cstdint>
#include <vector>

#include "image/COXDIB.h"

namespace pixmara {

struct RgbColour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RgbColour&) const = default;
};

// A working buffer: every byte is written before it is read, so none is
// cleared first.
using PackedBuffer = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

// The pixels of an 8-bit (through its colour table) or 24-bit image as
// packed RGB triples, top row first. Empty for other images.
PackedBuffer packedRgbOf(const COXDIB& image);

// Copies packed top-down RGB triples into a 24-bit image of the same size.
void storePackedRgb(const uint8_t* rgb, COXDIB& image);

// Copies packed top-down indices into an 8-bit image of the same size.
void storePackedIndices(const uint8_t* indices, COXDIB& image);

}  // namespace pixmara
