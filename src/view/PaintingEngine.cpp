// The stamping engine as PainterState runs it: stamps with the brush of the
// edited depth, stroke segments, the live preview, and effect strokes.

#include <algorithm>
#include <cstring>

#include "image/CAnimDoc.h"
#include "view/PainterState.h"
#include "view/Stamp.h"
#include "view/StrokeWalk.h"

namespace pixmara {

// Null both when there is no frame and when its edited image is empty, so callers test one
// pointer.
COXDIB* PainterState::editedImage() {
    if (!frame) return nullptr;
    COXDIB& image = frame->editedImage();
    return image.IsEmpty() ? nullptr : &image;
}

// Unlike editedImage, this also needs a document.
bool PainterState::canPaint() const { return doc && frame && !frame->editedImage().IsEmpty(); }

bool PainterState::editingTrueColour() const { return frame && frame->editedImage().GetBitCount() == 24; }

// The frame's depth limits the palette only when the edited image is the frame's own image; any
// other edited image gets all 256. Depth 1 gives 2 and depth 4 gives 16.
int PainterState::paletteColourCount() const {
    if (!frame || &frame->editedImage() != &frame->image) return 256;
    if (frame->depth == 1) return 2;
    if (frame->depth == 4) return 16;
    return 256;
}

// Points outside the image, or no image, read as 0. True-colour pixels are stored blue, green,
// red, so s[2] is red; palette images return the index itself.
uint32_t PainterState::colourAt(Point p) {
    const COXDIB* image = editedImage();
    if (!image || p.x < 0 || p.y < 0 || p.x >= image->Width() || p.y >= image->Height()) return 0;
    if (image->GetBitCount() == 24) {
        const uint8_t* s = image->Row(p.y) + p.x * 3;
        return makeColour(s[2], s[1], s[0]);
    }
    return image->Row(p.y)[p.x];
}

void PainterState::stamp(Point p, unsigned buttons) { stampRaw(p, buttons, true); }

// The first rectangle sets the box, and later ones widen it to the union: add(2, 3, 5, 6) then
// add(0, 4, 3, 10) gives (0, 3, 5, 10). Right and bottom are exclusive.
void PainterState::DirtyArea::add(int l, int t, int r, int b) {
    if (!any) {
        left = l, top = t, right = r, bottom = b;
        any = true;
        return;
    }
    left = std::min(left, l), top = std::min(top, t);
    right = std::max(right, r), bottom = std::max(bottom, b);
}

// Hands over the box gathered since the last take and clears it; the result tells whether anything
// was dirtied.
bool PainterState::takeDirty(DirtyArea& area) {
    area = dirty;
    dirty = DirtyArea{};
    return area.any;
}

bool PainterState::stampRaw(Point p, unsigned buttons, bool allowEffect) {
    // Returning false tells previewAt that nothing was drawn, so there is no preview to restore.
    if (clipboardCopyPending || !viewActive || activationMoves < 2 || !doc) return false;
    COXDIB* image = editedImage();
    if (!image) return false;
    const bool trueColour = image->GetBitCount() == 24;
    BrushSet& set = brush.set(trueColour);
    if (!set.usable()) return false;
    ++stampCount;
    // The whole brush rectangle is marked, even where the image edges clip it.
    dirty.add(set.left(p.x), set.top(p.y), set.left(p.x) + set.width, set.top(p.y) + set.height);
    const BrushColours colours = brushColoursOf(*doc);
    StampParams params;
    params.background = transparentValue(trueColour, colours);
    params.colourCount = trueColour ? 256 : paletteColourCount();
    // The stencil applies only to palette images; true colour gets no index cap.
    params.protectedColours = (stencilOn && !trueColour) ? doc->colourFlags.data() : nullptr;
    params.antiAlias = brushAntiAlias;
    // The right button stamps in the background colour and never runs effects.
    if (buttons & kRightButton) {
        params.rightButton = true;
        stampBrush(*image, set, p.x, p.y, params);
        return true;
    }
    const ToolId id = currentId();
    // Effects run only for a real left-button stamp (previews pass allowEffect false), during an
    // effect stroke, without symmetry, and not for spray or brush rotate.
    if (allowEffect && (buttons & kLeftButton) && brushEffectsOn && effectStroke.inProgress && !symmetryOn &&
        id != ToolId::Spray && id != ToolId::BrushRotate) {
        // The opaque stamp at the last effect point was only a preview.
        previewOff();
        EffectLimits limits{params.colourCount, params.protectedColours};
        // The order matters: the effect is applied first, then the backing saves the effected
        // pixels, then the opaque stamp goes over them as a preview. Marking it drawn lets the
        // next restoreBacking put the effected pixels back.
        applyEffectStamp(*image, effectStroke, set, p.x, p.y, params.background, effects, limits);
        takeBacking(set, *image, p);
        effectStroke.lastEffectPoint = p;
        stampBrush(*image, set, p.x, p.y, params);
        set.preview.drawn = true;
        return true;
    }
    stampBrush(*image, set, p.x, p.y, params);
    return true;
}

void PainterState::plainPixel(Point p, int colour) {
    // In outline mode with a mark callback, points go to the callback and the image is untouched.
    if (outlineMode && outlineMark) {
        outlineMark(p);
        return;
    }
    COXDIB* image = editedImage();
    if (!image || p.x < 0 || p.y < 0 || p.x >= image->Width() || p.y >= image->Height()) return;
    dirty.add(p.x, p.y, p.x + 1, p.y + 1);
    // Rubber-band points are drawn into the band over frame->image, not the edited image; an
    // erasing tool puts the image's pixels back.
    if (colour == kRubberBandMarker) {
        const bool erasing = current_ && current_->erase;
        if (erasing)
            rubberBand.erase(frame->image, p.x, p.y);
        else
            rubberBand.plotContrast(frame->image, p.x, p.y);
        return;
    }
    // Colour indexes outside 0 to 255 are ignored. True colour maps the index through the
    // document's table and stores blue, green, red.
    if (colour < 0 || colour > 255) return;
    if (image->GetBitCount() == 24) {
        const uint32_t c = doc->trueColourTable[size_t(colour)];
        uint8_t* d = image->Row(p.y) + p.x * 3;
        d[0] = colourBlue(c), d[1] = colourGreen(c), d[2] = colourRed(c);
        return;
    }
    uint8_t* d = image->Row(p.y) + p.x;
    // Palette images drop indexes their depth cannot hold, and the stencil protects pixels whose
    // current colour is flagged.
    if (colour >= paletteColourCount()) return;
    if (stencilOn && doc->colourFlags[*d]) return;
    *d = uint8_t(colour);
}

void PainterState::strokeSegment(Point a, Point b, int colour, bool useBrush) {
    if (!canPaint()) return;
    const bool singlePixelEffect = brush.selectedShape == 1300 && brushEffectsOn &&
                                   (brush.mode == kBrushBuiltIn || brush.mode == kBrushNone);
    // Rubber-band points always go to plainPixel. Otherwise the brush stamps when it is asked for
    // and a brush mode is on, or in the singlePixelEffect case.
    const bool stamping = colour != kRubberBandMarker &&
                          ((useBrush && brush.mode != kBrushNone) || singlePixelEffect);
    // The Text tool with a text callback takes every point of the segment instead.
    const bool text = currentId() == ToolId::Text && textStamp;
    // The buttons come from the current tool; without a tool the left button is used.
    const unsigned buttons = current_ ? current_->buttons : kLeftButton;
    walkSegment(a, b, [&](Point q) {
        if (text)
            textStamp(*this, q);
        else if (stamping)
            stamp(q, buttons);
        else
            plainPixel(q, colour);
    });
    // A dirty backing makes restoreBacking a no-op, so a stale backing is never written over the
    // freshly painted segment.
    if (!brushEffectsOn) activeBrush().preview.dirty = true;
}

// ---- Preview.

void PainterState::takeBacking(BrushSet& set, COXDIB& image, Point p) {
    // Copies the pixels under the brush rectangle at p into a buffer packed at width *
    // bytesPerPixel per row; clipped parts are not filled. The image pointer and size are kept so
    // that restoreBacking can refuse a different image.
    PreviewBacking& b = set.preview;
    const int bpp = set.bytesPerPixel();
    const size_t rowBytes = size_t(set.width) * size_t(bpp);
    b.pixels.resize(rowBytes * size_t(set.height));
    const int left = set.left(p.x), top = set.top(p.y);
    const int i0 = std::max(0, -top), i1 = std::min(set.height, image.Height() - top);
    const int j0 = std::max(0, -left), j1 = std::min(set.width, image.Width() - left);
    // The j0 < j1 test skips every row when the brush lies wholly left or right of the image.
    for (int i = i0; i < i1 && j0 < j1; ++i)
        std::memcpy(b.pixels.data() + size_t(i) * rowBytes + size_t(j0) * size_t(bpp),
                    image.Row(top + i) + size_t(left + j0) * size_t(bpp), size_t(j1 - j0) * size_t(bpp));
    b.x = p.x;
    b.y = p.y;
    b.dirty = false;
    b.drawn = false;
    b.image = &image;
    b.imageWidth = image.Width();
    b.imageHeight = image.Height();
}

void PainterState::restoreBacking(BrushSet& set, COXDIB& image) {
    PreviewBacking& b = set.preview;
    // Writes back only a clean, drawn backing of the same image, size and depth, and only when the
    // buffer is large enough; it marks the area dirty.
    if (b.dirty || !b.drawn) return;
    // Only into the image the pixels came from, at the size they came from.
    if (b.image != &image || b.imageWidth != image.Width() || b.imageHeight != image.Height()) return;
    const int bpp = set.bytesPerPixel();
    if ((image.GetBitCount() == 24) != set.trueColour) return;
    const size_t rowBytes = size_t(set.width) * size_t(bpp);
    if (b.pixels.size() < rowBytes * size_t(set.height)) return;
    const int left = set.left(b.x), top = set.top(b.y);
    dirty.add(left, top, left + set.width, top + set.height);
    const int i0 = std::max(0, -top), i1 = std::min(set.height, image.Height() - top);
    const int j0 = std::max(0, -left), j1 = std::min(set.width, image.Width() - left);
    for (int i = i0; i < i1 && j0 < j1; ++i)
        std::memcpy(image.Row(top + i) + size_t(left + j0) * size_t(bpp),
                    b.pixels.data() + size_t(i) * rowBytes + size_t(j0) * size_t(bpp), size_t(j1 - j0) * size_t(bpp));
}

void PainterState::previewAt(Point p) {
    if (!viewActive || !doc) return;
    COXDIB* image = editedImage();
    if (!image) return;
    BrushSet& set = activeBrush();
    if (!set.usable()) return;
    restoreBacking(set, *image);
    takeBacking(set, *image, p);
    // The preview stamp passes no buttons and no effects; drawn records whether it happened, so a
    // refused stamp leaves nothing to restore.
    set.preview.drawn = stampRaw(p, 0, false);
}

void PainterState::previewOff() {
    COXDIB* image = editedImage();
    if (!image) return;
    BrushSet& set = activeBrush();
    restoreBacking(set, *image);
    // After this, restoreBacking does nothing until the next takeBacking.
    set.preview.dirty = true;
    set.preview.drawn = false;
}

// ---- Effect strokes.

void PainterState::startEffectStroke() {
    COXDIB* image = editedImage();
    if (!image) return;
    // The stroke keeps a whole copy of the image as it was at the start, plus a zeroed byte per
    // pixel for the mask.
    effectStroke.startCopy.CopyFrom(*image);
    effectStroke.width = image->Width();
    effectStroke.height = image->Height();
    effectStroke.mask.assign(size_t(effectStroke.width) * size_t(effectStroke.height), 0);
    effectStroke.inProgress = true;
}

void PainterState::endEffectStroke() {
    // The preview comes off first, while the stroke state still exists; then the mask memory and
    // the copy are freed.
    previewOff();
    effectStroke.mask.clear();
    effectStroke.mask.shrink_to_fit();
    effectStroke.startCopy.Empty();
    effectStroke.inProgress = false;
}

}  // namespace pixmara
