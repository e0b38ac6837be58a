#pragma once
// Small building blocks the library-backed codecs share: grey colour
// tables, alpha planes, the nominal depth of a palette and the mapping
// between packed low-depth rows and 8-bit index rows.

#include <cstdint>

#include "image/COXDIB.h"

namespace pixmara {

// Marker in COXDIB::flags (byte 0) for a grey alpha plane.
constexpr uint32_t kAlphaPlaneFlag = 1;

// Nominal depth (1, 4 or 8) of a palette with this many colours.
inline int paletteDepthFor(int colours) { return colours <= 2 ? 1 : colours <= 16 ? 4 : 8; }

// Fills the first `levels` entries with an even grey ramp from black to
// white (levels 2, 4, 16 or 256).
void setGreyRamp(COXDIB& image, int levels);

// An 8-bit plane of the given size with the grey-ramp table, marked as an
// alpha plane and filled with `value` (255 = opaque). False when too big.
bool createAlphaPlane(COXDIB& plane, int width, int height, uint8_t value = 255);

// Unpacks one row of `bits`-per-pixel samples (1, 2, 4 or 8; left pixel in
// the high bits) into one index per byte.
void unpackRow(const uint8_t* src, uint8_t* dst, int width, int bits);
// Packs 8-bit indices into `bits`-per-pixel samples (1, 2, 4 or 8).
void packRow(const uint8_t* src, uint8_t* dst, int width, int bits);

// True when every pixel of the plane is 255.
bool planeIsOpaque(const COXDIB& plane);

}  // namespace pixmara
