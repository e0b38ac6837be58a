/*
 * Builds and maintains the brush's pixel frames, kept apart for palette and true-colour documents
 * through set(trueColour). Built-in and custom shapes are drawn from a 0/1 mask into foreground
 * and background pixels, and grabbed brushes are installed from ready frames. The background value
 * is also the set's transparent value, and colour changes rewrite it in place. Each set keeps one
 * previous brush, which saveAsPrevious and restorePrevious swap with the current one. A pixel is
 * one palette index byte or three bytes: red, green, blue.
 */
#include "brush/Brush.h"

#include <algorithm>
#include <cmath>

#include "brush/BuiltInShapes.h"
#include "image/CAnimDoc.h"

namespace pixmara {

BrushColours brushColoursOf(const CAnimDoc& doc) {
    BrushColours c;
    c.foreground = doc.foreground;
    c.background = doc.background;
    // Only the low 24 bits of each table entry are kept as the colour value.
    c.foregroundColour = doc.trueColourTable[doc.foreground] & 0xFFFFFF;
    c.backgroundColour = doc.trueColourTable[doc.background] & 0xFFFFFF;
    return c;
}

const uint8_t* BrushSet::pixels() const {
    if (frames.empty()) return nullptr;
    // An out-of-range current frame falls back to frame 0 instead of indexing past the list, and
    // an empty set gives null.
    const size_t f = currentFrame >= 0 && size_t(currentFrame) < frames.size() ? size_t(currentFrame) : 0;
    return frames[f].data();
}

// The non-const overload reuses the const one; the cast only restores access to the set's own
// frames.
uint8_t* BrushSet::pixels() { return const_cast<uint8_t*>(static_cast<const BrushSet*>(this)->pixels()); }

namespace {

void writePixel(uint8_t* p, bool trueColour, uint32_t value) {
    if (trueColour) {
        // True-colour pixels take three bytes. Palette pixels are one index byte, so higher bits
        // of value are dropped.
        p[0] = colourRed(value);
        p[1] = colourGreen(value);
        p[2] = colourBlue(value);
    } else {
        p[0] = uint8_t(value);
    }
}

uint32_t readPixel(const uint8_t* p, bool trueColour) {
    return trueColour ? makeColour(p[0], p[1], p[2]) : p[0];
}

// Filled ellipse inscribed in a w x h rectangle: a pixel belongs to it when
// its centre lies inside.
std::vector<uint8_t> ellipseMask(int w, int h) {
    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    const double rx = w / 2.0, ry = h / 2.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Coordinates are measured at pixel centres and scaled by the radii. Example: in a 4x4
            // brush, pixel (0,0) maps to (-0.75,-0.75); the squares sum to 1.125, so it lies
            // outside. In a 3x3 brush the corner gives 0.889, so a round 3x3 brush is a full
            // square.
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            if (dx * dx + dy * dy <= 1.0) mask[size_t(y) * size_t(w) + size_t(x)] = 1;
        }
    return mask;
}

void cutFrames(std::vector<std::vector<uint8_t>>& frames, int documentFrameCount) {
    const size_t keep = size_t(std::max(1, documentFrameCount));
    // At least one frame is always kept, even when the document's frame count is zero.
    if (frames.size() > keep) frames.resize(keep);
}

}  // namespace

void Brush::rebuildFromMask(bool trueColour, const std::vector<uint8_t>& mask, int width, int height,
                            const BrushColours& colours) {
    BrushSet& s = set(trueColour);
    const int bpp = s.bytesPerPixel();
    std::vector<uint8_t> frame(size_t(width) * size_t(height) * size_t(bpp));
    const uint32_t fg = trueColour ? colours.foregroundColour : colours.foreground;
    const uint32_t bg = trueColour ? colours.backgroundColour : colours.background;
    // mask is expected to hold width*height entries. Set entries take the foreground and the rest
    // the background, which then becomes the transparent value.
    for (size_t i = 0; i < mask.size(); ++i) writePixel(&frame[i * size_t(bpp)], trueColour, mask[i] ? fg : bg);
    s.frames.clear();
    s.frames.push_back(std::move(frame));
    s.width = width;
    s.height = height;
    // The handle is one past the integer centre: a brush 5 wide gets handleX 3.
    s.handleX = width / 2 + 1;
    s.handleY = height / 2 + 1;
    s.currentFrame = 0;
    s.neverChosen = false;
    s.transparent = bg;
    s.preview = PreviewBacking{};
    s.preview.pixels.assign(size_t(width) * size_t(height) * size_t(bpp), 0);
}

void Brush::buildBuiltIn(int id, bool trueColour, const BrushColours& colours) {
    const BuiltInShape* shape = findBuiltInShape(id);
    // An unknown shape id falls back to the single-pixel shape.
    if (!shape) shape = findBuiltInShape(kShapeSinglePixel);
    rebuildFromMask(trueColour, shapeMask(*shape), shape->size, shape->size, colours);
    BrushSet& s = set(trueColour);
    if (trueColour) {
        s.palette.reset();
    } else {
        std::array<uint32_t, 256> ones;
        ones.fill(1);
        s.palette = ones;
    }
}

void Brush::buildCustom(const CustomShape& shape, bool trueColour, const BrushColours& colours) {
    // Sides are clamped to 1..kMaxCustomBrushSide, so an empty or inverted rectangle still gives a
    // 1x1 brush.
    const int w = std::clamp(shape.right - shape.left, 1, kMaxCustomBrushSide);
    const int h = std::clamp(shape.bottom - shape.top, 1, kMaxCustomBrushSide);
    const std::vector<uint8_t> mask =
        shape.round ? ellipseMask(w, h) : std::vector<uint8_t>(size_t(w) * size_t(h), 1);
    rebuildFromMask(trueColour, mask, w, h, colours);
    set(trueColour).palette.reset();
}

void Brush::saveAsPrevious(bool trueColour, int documentFrameCount) {
    BrushSet& s = set(trueColour);
    // A brush never chosen is not saved, so the previous slot keeps the last real one.
    if (s.neverChosen) return;
    cutFrames(s.frames, documentFrameCount);
    // Trimming to the document's frame count may drop the current frame, which then resets to 0.
    if (s.currentFrame >= int(s.frames.size())) s.currentFrame = 0;
    PreviousBrush& p = s.previous;
    p.frames = s.frames;
    p.width = s.width;
    p.height = s.height;
    p.handleX = s.handleX;
    p.handleY = s.handleY;
    p.palette = s.palette;
    p.transparent = s.transparent;
    p.empty = false;
}

bool Brush::restorePrevious(bool trueColour, int documentFrameCount) {
    BrushSet& s = set(trueColour);
    if (s.previous.empty) return false;
    // The previous brush is copied aside first because saveAsPrevious overwrites it, so the two
    // are swapped. In true-colour mode the current brush is saved only when it was grabbed.
    PreviousBrush aside = s.previous;
    if (!trueColour || mode == kBrushGrabbed) saveAsPrevious(trueColour, documentFrameCount);
    install(trueColour, std::move(aside.frames), aside.width, aside.height, aside.handleX, aside.handleY,
            trueColour ? std::nullopt : aside.palette, aside.transparent);
    singleColour = false;
    return true;
}

void Brush::refreshForColours(bool trueColour, const BrushColours& colours) {
    BrushSet& s = set(trueColour);
    switch (mode) {
    case kBrushNone:
    case kBrushBuiltIn: buildBuiltIn(selectedShape, trueColour, colours); break;
    case kBrushCustom:
        if (custom.valid) buildCustom(custom, trueColour, colours);
        break;
    case kBrushGrabbed:
        if (s.usable()) {
            const uint32_t newTransparent = transparentValue(trueColour, colours);
            const int bpp = s.bytesPerPixel();
            // Every pixel equal to the old transparent value is rewritten to the new one, so
            // see-through areas follow the new background.
            for (auto& frame : s.frames)
                for (size_t i = 0; i + size_t(bpp) <= frame.size(); i += size_t(bpp))
                    if (readPixel(&frame[i], trueColour) == s.transparent)
                        writePixel(&frame[i], trueColour, newTransparent);
            s.transparent = newTransparent;
        }
        break;
    default: break;
    }
    if (singleColour) recolourSingle(trueColour, colours);
}

void Brush::recolourSingle(bool trueColour, const BrushColours& colours) {
    BrushSet& s = set(trueColour);
    if (s.neverChosen) return;
    const uint32_t bg = transparentValue(trueColour, colours);
    const uint32_t fg = trueColour ? colours.foregroundColour : colours.foreground;
    const int bpp = s.bytesPerPixel();
    // In all frames, every pixel that is not the transparent value becomes the foreground.
    for (auto& frame : s.frames)
        for (size_t i = 0; i + size_t(bpp) <= frame.size(); i += size_t(bpp))
            if (readPixel(&frame[i], trueColour) != bg) writePixel(&frame[i], trueColour, fg);
}

void Brush::install(bool trueColour, std::vector<std::vector<uint8_t>> frames, int width, int height,
                    int handleX, int handleY, std::optional<std::array<uint32_t, 256>> palette,
                    uint32_t transparent) {
    BrushSet& s = set(trueColour);
    const size_t bytes = size_t(std::max(0, width)) * size_t(std::max(0, height)) * size_t(s.bytesPerPixel());
    // Frames of the wrong size would be read past their end when stamping.
    std::erase_if(frames, [bytes](const std::vector<uint8_t>& f) { return f.size() != bytes; });
    // If no frame has width*height*bytes-per-pixel bytes, or that size is zero, the set and the
    // mode are left unchanged.
    if (frames.empty() || bytes == 0) return;
    s.frames = std::move(frames);
    s.width = width;
    s.height = height;
    s.handleX = handleX;
    s.handleY = handleY;
    s.palette = trueColour ? std::nullopt : palette;
    s.transparent = transparent;
    s.currentFrame = 0;
    s.neverChosen = false;
    s.preview = PreviewBacking{};
    s.preview.pixels.assign(bytes, 0);
    // Any successful install makes the brush a grabbed one, a restored previous brush included.
    mode = kBrushGrabbed;
}

void Brush::switchDepth(bool toTrueColour) {
    Choice& left = toTrueColour ? savedPalette : savedTrueColour;
    const Choice& entered = toTrueColour ? savedTrueColour : savedPalette;
    // The current choice goes into the slot for the depth being left, and the other depth's stored
    // choice is taken up. Each depth thus remembers its own mode and shape.
    left = {mode, selectedShape};
    mode = entered.mode;
    selectedShape = entered.shape;
}

void Brush::advanceFrame(bool trueColour) {
    BrushSet& s = set(trueColour);
    if (s.frames.size() <= 1) return;
    // Wraps around: with 3 frames, frame 2 advances to 0. A single-frame brush never moves.
    s.currentFrame = (s.currentFrame + 1) % int(s.frames.size());
}

}  // namespace pixmara
