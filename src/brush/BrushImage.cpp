/*
 * Makes a one-frame document from the grabbed brush. makeNewImageFromBrush picks the brush set by
 * the source picture's depth and asks brushImageAvailable, which shows a message when that set has
 * nothing to use. It then builds the new document, and fillFrameFromBrush copies the set's current
 * frame into that document's current frame.
 */
#include "brush/BrushImage.h"

#include <cstring>

#include "brush/Brush.h"
#include "image/AnimFrame.h"

namespace pixmara {

bool brushImageAvailable(const Brush& brush, bool paletteSource, platform::Prompter& prompter) {
    const BrushSet& set = brush.set(!paletteSource);
    // The set of the edited kind is the one the brush mode speaks of.
    if (brush.mode == kBrushGrabbed && set.usable()) return true;
    prompter.message(kCannotMakeImageCaption, paletteSource ? kNoPaletteBrushText : kNoTrueColourBrushText,
                     platform::Icon::Information);
    return false;
}

bool fillFrameFromBrush(AnimFrame& frame, const Brush& brush, bool paletteSource, const COXDIB& source) {
    const BrushSet& set = brush.set(!paletteSource);
    const uint8_t* pixels = set.pixels();
    if (!set.usable() || !pixels) return false;
    const int w = set.width, h = set.height;
    // The picture is 8-bit for a palette source and 24-bit otherwise; if it cannot be created,
    // nothing in the frame's fields changes.
    if (!frame.image.Create(paletteSource ? 8 : 24, w, h)) return false;
    if (paletteSource) {
        for (int i = 0; i < 256; ++i)
            frame.image.SetPaletteEntry(i, set.palette ? (*set.palette)[size_t(i)] : source.GetPaletteEntry(i));
        for (int y = 0; y < h; ++y) std::memcpy(frame.image.Row(y), pixels + size_t(y) * size_t(w), size_t(w));
    } else {
        for (int y = 0; y < h; ++y) {
            const uint8_t* s = pixels + size_t(y) * size_t(w) * 3;
            uint8_t* d = frame.image.Row(y);
            // Brush red, green, blue goes back to the picture's blue, green, red order.
            for (int x = 0; x < w; ++x, s += 3, d += 3) d[0] = s[2], d[1] = s[1], d[2] = s[0];
        }
    }
    // The frame's own depth and size fields are kept in step with the picture just created.
    frame.depth = uint8_t(paletteSource ? 8 : 24);
    frame.width = w;
    frame.height = h;
    return true;
}

std::unique_ptr<CAnimDoc> makeNewImageFromBrush(const Brush& brush, const COXDIB& source, NewDocumentContext& context) {
    if (source.IsEmpty()) return nullptr;
    // Any bit count other than 24 is treated as a palette picture.
    const bool paletteSource = source.GetBitCount() != 24;
    if (!brushImageAvailable(brush, paletteSource, context.prompter)) return nullptr;
    auto doc = std::make_unique<CAnimDoc>();
    if (!BuildNewDocument(*doc, kNewFromBrush, context)) return nullptr;
    AnimFrame* frame = doc->currentFramePtr();
    // On failure the new document is freed by the unique_ptr and null is returned.
    if (!frame || !fillFrameFromBrush(*frame, brush, paletteSource, source)) return nullptr;
    return doc;
}

}  // namespace pixmara
