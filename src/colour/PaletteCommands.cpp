/*
 * Carries out the palette-menu commands on the PaletteTarget held in a PaletteCommandContext,
 * wrapping the remap, ordering and foreground operations with the checks and notifications the
 * view needs. Each palette command first returns when the target is not valid, then asks
 * refuseAlphaPalette, which shows the alpha-channel message and stops the command for an alpha
 * plane. Commands that change image pixels take the brush preview off and record a document undo
 * step before changing anything. They then tell the view through the context's callbacks, which
 * call skips when they are empty.
 */
#include "colour/PaletteCommands.h"

#include <string>

#include "colour/PaletteRemap.h"
#include "image/AnimFrame.h"
#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "platform/Prompter.h"

namespace pixmara {

namespace {

// An empty std::function is skipped, so a view may leave any of the three callbacks unset.
void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

bool refuseAlphaPalette(const PaletteCommandContext& context) {
    if (!context.target.alphaPlane()) return false;
    context.prompter.message(kAlphaPaletteCaption, kAlphaPaletteAlterText, platform::Icon::Information);
    return true;
}

void remapImagePaletteToBrushPalette(PaletteCommandContext& context, const BrushPaletteData& brush) {
    const PaletteTarget& t = context.target;
    // A true-colour image is left before the alpha check, so it gets no message.
    if (!t.valid() || t.trueColour()) return;
    if (refuseAlphaPalette(context)) return;
    call(context.previewOff);
    // The undo step is recorded before the remap changes the image.
    recordUndoStep(*t.doc, t.frame);
    remapImageToBrushPalette(t.image(), brush.palette, t.count());
    call(context.paletteChanged);
}

bool remapBrushPaletteToImagePalette(PaletteCommandContext& context, BrushPaletteData& brush) {
    const PaletteTarget& t = context.target;
    if (!t.valid() || !brush.frames) return false;
    if (refuseAlphaPalette(context)) return false;
    // Here the alpha message comes before the true-colour test; for true colour the brush is left
    // unchanged and false is returned.
    if (t.trueColour()) return false;
    const int count = t.count();
    const int64_t beyond = remapBrushToImagePalette(*brush.frames, brush.palette, brush.transparent,
                                                    imagePaletteColours(t.image()), count, t.doc->background);
    // beyond is the count returned by the remap, and any positive value brings the message, naming
    // the image's colour count (for example 16); true is returned whether or not it was shown.
    if (beyond > 0)
        context.prompter.message("Remap Brush Palette",
                                 "The brush uses colours beyond the image's " + std::to_string(count) +
                                     " colours.\nThey were mapped to the nearest image colours.",
                                 platform::Icon::Information);
    return true;
}

void useBrushPaletteCommand(PaletteCommandContext& context, const BrushPaletteData& brush) {
    const PaletteTarget& t = context.target;
    if (!t.valid()) return;
    if (refuseAlphaPalette(context)) return;
    if (t.trueColour()) return;
    recordUndoStep(*t.doc, t.frame);
    useBrushPalette(t.image(), brush.palette, t.count());
    call(context.paletteChanged);
}

void orderPaletteCommand(PaletteCommandContext& context, PaletteOrder order) {
    const PaletteTarget& t = context.target;
    if (!t.valid()) return;
    if (refuseAlphaPalette(context)) return;
    if (t.trueColour()) {
        // The colour table alone: pixels, references and undo stay as they are.
        sortPalette(t.doc->trueColourTable, 256, order);
        call(context.coloursChanged);
        return;
    }
    call(context.previewOff);
    recordUndoStep(*t.doc, t.frame);
    std::array<uint32_t, 256> colours = t.colours();
    // newIndex is read as a map from each old index to its new place, since the reference lines
    // below look up the old foreground and background in it.
    const std::array<uint8_t, 256> newIndex = sortPalette(colours, t.count(), order);
    for (int i = 0; i < t.count(); ++i) t.setColour(i, colours[size_t(i)]);
    bool moved = false;
    // Stops at the first entry whose index changed, so an unchanged order skips the pixel remap
    // entirely.
    for (int i = 0; i < 256 && !moved; ++i) moved = newIndex[size_t(i)] != i;
    if (moved) remapPixels(t.image(), newIndex);
    // The references follow their colours (the two stay different, as the map is one to one).
    t.doc->foreground = newIndex[t.doc->foreground];
    t.doc->background = newIndex[t.doc->background];
    call(context.paletteChanged);
    call(context.coloursChanged);
}

// Only the document is required, not a valid target; the background is passed along with the
// foreground, and coloursChanged follows even when the foreground did not move.
void incrementForegroundCommand(PaletteCommandContext& context) {
    if (!context.target.doc) return;
    call(context.previewOff);
    CAnimDoc& doc = *context.target.doc;
    doc.foreground = incrementedForeground(doc.foreground, doc.background);
    call(context.coloursChanged);
}

void decrementForegroundCommand(PaletteCommandContext& context) {
    if (!context.target.doc) return;
    call(context.previewOff);
    CAnimDoc& doc = *context.target.doc;
    doc.foreground = decrementedForeground(doc.foreground, doc.background);
    call(context.coloursChanged);
}

}  // namespace pixmara
