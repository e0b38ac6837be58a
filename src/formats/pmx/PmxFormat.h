#pragma once
// Constants shared by the PMX reader and writer. The byte layout is
// described in docs/pmx-format.md.

#include <cstdint>

namespace pixmara::pmx {

inline constexpr uint8_t kMagic[4] = {'P', 'M', 'X', ' '};
inline constexpr int kInfoHeaderSize = 40;
// Marker in COXDIB::flags (byte 0) for a grey alpha plane.
inline constexpr uint32_t kAlphaPlaneFlag = 1;

// Colour-table entries stored after the pixels of an image record: the
// count follows the bit count, not the header's colours-used field.
inline constexpr int tableEntriesFor(int bitCount) {
    return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
}

}  // namespace pixmara::pmx
