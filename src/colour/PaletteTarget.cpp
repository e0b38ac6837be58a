/*
 * Reads and writes the palette that a frame's edited image uses. For true-colour images this is
 * the document's trueColourTable; otherwise it is the image's own palette entries, and
 * out-of-range indices are ignored. It also moves the foreground and background references so
 * that, once distinct, the two indices stay apart.
 */
#include "colour/PaletteTarget.h"

#include <algorithm>

#include "image/AnimFrame.h"
#include "image/CAnimDoc.h"

namespace pixmara {

bool isAlphaPlane(const COXDIB& image) { return (image.flags & 0xFF) == 1; }

int activeColourCount(const AnimFrame& frame) {
    // An edited image other than the main image offers all 256 entries, whatever the frame's
    // depth.
    if (&frame.editedImage() != &frame.image) return 256;
    if (frame.depth == 1) return 2;
    if (frame.depth == 4) return 16;
    return 256;
}

bool PaletteTarget::valid() const {
    if (!doc || !frame) return false;
    // The frame pointer counts only while it is still one of the document's frames.
    for (const auto& f : doc->frames)
        if (f.get() == frame) return true;
    return false;
}

COXDIB& PaletteTarget::image() const { return frame->editedImage(); }

bool PaletteTarget::trueColour() const { return image().GetBitCount() > 8; }

bool PaletteTarget::alphaPlane() const { return isAlphaPlane(image()); }

int PaletteTarget::count() const { return trueColour() ? 256 : activeColourCount(*frame); }

uint32_t PaletteTarget::colour(int index) const {
    if (index < 0 || index > 255) return 0;
    // True-colour entries are masked to 24 bits on read and write; palette entries pass through
    // unmasked.
    return trueColour() ? doc->trueColourTable[size_t(index)] & 0xFFFFFF : image().GetPaletteEntry(index);
}

void PaletteTarget::setColour(int index, uint32_t colour) const {
    if (index < 0 || index > 255) return;
    if (trueColour()) doc->trueColourTable[size_t(index)] = colour & 0xFFFFFF;
    else image().SetPaletteEntry(index, colour);
}

std::array<uint32_t, 256> PaletteTarget::colours() const {
    std::array<uint32_t, 256> all{};
    for (int i = 0; i < 256; ++i) all[size_t(i)] = colour(i);
    return all;
}

void PaletteTarget::setColours(const std::array<uint32_t, 256>& colours) const {
    for (int i = 0; i < 256; ++i) setColour(i, colours[size_t(i)]);
}

void setForegroundReference(CAnimDoc& doc, int index) {
    const uint8_t v = uint8_t(std::clamp(index, 0, 255));
    // Picking the background's index as foreground swaps the two: with fore 3 and back 7, setting
    // foreground 7 gives fore 7 and back 3.
    if (v == doc.background) doc.background = doc.foreground;
    doc.foreground = v;
}

void setBackgroundReference(CAnimDoc& doc, int index) {
    const uint8_t v = uint8_t(std::clamp(index, 0, 255));
    if (v == doc.foreground) doc.foreground = doc.background;
    doc.background = v;
}

uint8_t incrementedForeground(uint8_t f, uint8_t b) {
    if (f == 255) return f;
    int c = f + 1;
    // The background is stepped over: f 4 with b 5 gives 6. With b 255 and f 254, the step would
    // land on 255, so 254 is kept.
    if (f + 1 == b) ++c;
    c = std::min(c, 255);
    if (c == b && b == 255) c = 254;
    return uint8_t(c);
}

uint8_t decrementedForeground(uint8_t f, uint8_t b) {
    if (f == 0) return f;
    int c = f - 1;
    if (f == b + 1) --c;
    c = std::max(c, 0);
    // This mirrors the increment: f 1 with b 0 would reach 0, so it stays at 1.
    if (c == b && b == 0) c = 1;
    return uint8_t(c);
}

}  // namespace pixmara
