#pragma once
// The colours the palette commands and windows work on: the palette of the
// frame's edited image, or, while that image is true colour, the
// document's true-colour colour table.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmara {

class CAnimDoc;
class COXDIB;
struct AnimFrame;

// The grey ramp of an alpha channel is marked in byte 0 of COXDIB::flags.
bool isAlphaPlane(const COXDIB& image);

// 2, 16 or 256: the entries a palette operation works on. Layers and the
// alpha channel are 8-bit images and count as 256.
int activeColourCount(const AnimFrame& frame);

struct PaletteTarget {
    CAnimDoc* doc = nullptr;
    AnimFrame* frame = nullptr;

    // A document and one of its frames (a frame removed since is no longer valid).
    bool valid() const;
    COXDIB& image() const;
    bool trueColour() const;
    bool alphaPlane() const;
    // Valid entries: 2, 16 or 256 (always 256 for the colour table).
    int count() const;
    uint32_t colour(int index) const;
    void setColour(int index, uint32_t colour) const;
    std::array<uint32_t, 256> colours() const;
    void setColours(const std::array<uint32_t, 256>& colours) const;
};

// The colour references: setting one to the other's index makes the other
// take the old value, so the two are never equal.
void setForegroundReference(CAnimDoc& doc, int index);
void setBackgroundReference(CAnimDoc& doc, int index);

// "." and ",": the foreground index one up or down, skipping the background.
uint8_t incrementedForeground(uint8_t foreground, uint8_t background);
uint8_t decrementedForeground(uint8_t foreground, uint8_t background);

}  // namespace pixmara
