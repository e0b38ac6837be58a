/*
 * Turns a dragged rectangle of the edited picture into a brush. grabRectOf orders the corners and
 * clips them to the image, and grabFrameCount decides how many document frames an animated grab
 * visits. grabFrame copies one picture's pixels into brush layout, making cells transparent when
 * they are off the picture, outside the mask or a protected colour. grabRectangle first saves a
 * grabbed brush in use as the previous one. It then takes the current frame and the frames after
 * it, wrapping, and skips pictures of the other depth with one message. Finally it installs the
 * frames with the edited picture's palette and a centred handle.
 */
#include "brush/BrushGrab.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstring>
#include <vector>

#include "brush/Brush.h"
#include "brush/GrabMask.h"
#include "image/CAnimDoc.h"
#include "platform/Prompter.h"

namespace pixmara {

// Example: corners (5,8) and (2,3) in a 4x10 image give left 2, top 3, right min(4,6)=4 and bottom
// min(10,9)=9, so the rectangle is 2 wide and 6 high. A rectangle lying wholly left of or above
// the image ends with right or bottom at 0 or below, which makes it empty.
GrabRect grabRectOf(int ax, int ay, int bx, int by, int imageWidth, int imageHeight) {
    GrabRect r;
    r.left = std::max(0, std::min(ax, bx));
    r.top = std::max(0, std::min(ay, by));
    // The larger corner is inclusive; computed in 64 bits so a far corner cannot overflow.
    r.right = int(std::min<int64_t>(imageWidth, int64_t(std::max(ax, bx)) + 1));
    r.bottom = int(std::min<int64_t>(imageHeight, int64_t(std::max(ay, by)) + 1));
    return r;
}

int grabFrameCount(const CAnimDoc& doc, const GrabOptions& options) {
    // Copy Whole Image Into Brush, grabs with animated brushes off and documents with no frames
    // each give exactly one frame.
    if (!options.interactive || !options.animated || doc.frames.empty() || doc.frameCount < 1) return 1;
    const int requested = options.requestedFrames > 0 ? options.requestedFrames : doc.frameCount;
    // The document's frame count caps the result, so no frame is visited twice. For example,
    // requested 0 with 12 frames gives 12, and requested 50 with 12 frames also gives 12.
    return std::clamp(std::min(requested, doc.frameCount), 1, kMaxBrushFrames);
}

namespace {

// One brush frame from one picture: pixels outside the picture (a later,
// smaller frame) and outside the shape are transparent.
std::vector<uint8_t> grabFrame(const COXDIB& image, const GrabRect& r, bool trueColour, uint32_t transparent,
                               const int* protectedColours, const GrabMask* mask) {
    const int bpp = trueColour ? 3 : 1;
    const int w = r.width(), h = r.height();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * size_t(bpp));
    // The colour parts matter only for true colour; a palette set's transparent value is an index,
    // used as v below.
    const uint8_t tr = colourRed(transparent), tg = colourGreen(transparent), tb = colourBlue(transparent);
    // An empty picture counts as 0x0, so every one of its cells comes out transparent.
    const int imageWidth = image.IsEmpty() ? 0 : image.Width();
    const int imageHeight = image.IsEmpty() ? 0 : image.Height();
    for (int y = 0; y < h; ++y) {
        uint8_t* d = out.data() + size_t(y) * size_t(w) * size_t(bpp);
        const int sy = r.top + y;
        // A row below a smaller picture's last row has a null pointer, which makes the whole brush
        // row transparent.
        const uint8_t* row = sy < imageHeight ? image.Row(sy) : nullptr;
        for (int x = 0; x < w; ++x, d += bpp) {
            const int sx = r.left + x;
            const bool inside = row && sx < imageWidth && !(mask && mask->outside(sx, sy));
            if (trueColour) {
                if (inside) {
                    const uint8_t* s = row + size_t(sx) * 3;
                    // Picture rows hold blue, green, red; the brush holds red, green, blue, so the
                    // bytes are swapped.
                    d[0] = s[2], d[1] = s[1], d[2] = s[0];
                } else {
                    d[0] = tr, d[1] = tg, d[2] = tb;
                }
            } else {
                uint8_t v = uint8_t(transparent);
                if (inside) {
                    v = row[sx];
                    // With the stencil on, a palette index whose colour flag is set is replaced by
                    // the transparent index and never enters the brush.
                    if (protectedColours && protectedColours[v]) v = uint8_t(transparent);
                }
                d[0] = v;
            }
        }
    }
    return out;
}

// Only a 24-bit picture is true colour; any other bit count goes the palette route.
bool isTrueColour(const COXDIB& image) { return image.GetBitCount() == 24; }

}  // namespace

GrabResult grabRectangle(CAnimDoc& doc, AnimFrame& frame, Brush& brush, int ax, int ay, int bx, int by,
                         const GrabOptions& options, platform::Prompter* prompter) {
    GrabResult result;
    const COXDIB& edited = frame.editedImage();
    // With no picture, the result says nothing was grabbed and the brush is untouched.
    if (edited.IsEmpty()) return result;
    const bool trueColour = isTrueColour(edited);
    result.trueColour = trueColour;
    result.rect = grabRectOf(ax, ay, bx, by, edited.Width(), edited.Height());
    // Returning before saveAsPrevious keeps the previous brush when the rectangle has no size.
    if (result.rect.empty()) return result;

    // Only a grabbed brush is saved as previous; built-in and custom brushes are not.
    if (brush.mode == kBrushGrabbed) brush.saveAsPrevious(trueColour, doc.frameCount);

    const BrushColours colours = brushColoursOf(doc);
    const uint32_t transparent = transparentValue(trueColour, colours);
    // Colour flags are indexed by palette index, so they are passed only for palette grabs with
    // the stencil on.
    const int* protectedColours = (!trueColour && options.stencilOn) ? doc.colourFlags.data() : nullptr;

    std::vector<std::vector<uint8_t>> frames;
    const int visits = grabFrameCount(doc, options);
    bool warned = false;
    for (int i = 0; i < visits; ++i) {
        AnimFrame* source = &frame;
        if (i > 0) {
            // Visit i reads the frame i places after the current one, wrapping: current index 10
            // of 12 with i=3 gives 1. std::max keeps the modulus from being zero.
            const int index = (frame.index + i) % std::max(1, doc.frameCount);
            source = doc.FrameAt(index);
            // A missing frame is skipped, so the brush can end up with fewer frames than visits.
            if (!source) continue;
        }
        const COXDIB& image = source->editedImage();
        // An alpha plane is a 256-colour picture, so a 256-colour grab takes it.
        if (!image.IsEmpty() && isTrueColour(image) != trueColour) {
            // The message appears at most once per grab; without a prompter the frames are still
            // skipped, silently.
            if (!warned && prompter)
                prompter->message(kMixedAnimationCaption, trueColour ? kMixedTrueColourGrabText : kMixedPaletteGrabText,
                                  platform::Icon::Information);
            warned = true;
            continue;
        }
        frames.push_back(grabFrame(image, result.rect, trueColour, transparent, protectedColours, options.mask));
    }
    // Reaching here returns grabbed false, even though a grabbed brush may already have been saved
    // as previous above.
    if (frames.empty()) return result;

    std::optional<std::array<uint32_t, 256>> palette;
    if (!trueColour) {
        std::array<uint32_t, 256> entries{};
        // The palette comes from the edited picture even when later frames were taken from other
        // pictures.
        for (int i = 0; i < 256; ++i) entries[size_t(i)] = edited.GetPaletteEntry(i);
        palette = entries;
    }
    const int w = result.rect.width(), h = result.rect.height();
    result.frames = int(frames.size());
    // A handle of w/2+1 centres the brush, since left = x + handleX - width. Width 5 gives handle
    // 3 and left x-2, covering x-2..x+2; width 4 gives left x-1, covering x-1..x+2.
    brush.install(trueColour, std::move(frames), w, h, w / 2 + 1, h / 2 + 1, palette, transparent);
    result.grabbed = true;
    return result;
}

}  // namespace pixmara
