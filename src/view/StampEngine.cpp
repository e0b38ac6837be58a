/*
 * Puts brush stamps, text stamps, plain pixels and rubber-band marks into the bound frame's edited
 * image. Stamps and plain runs report their area to aboutToChange before writing, so the dirty
 * rectangle, the effect stroke's saved pixels and the open undo capture all see the old pixels.
 * strokeSegment either writes one clipped run through plainRun or walks the segment point by point
 * into stampText, stampRaw or plainPixel. The live preview keeps the pixels under the stamp in the
 * brush set's backing: previewAt restores the old backing, takes a new one and stamps, and
 * previewOff puts the backing back. takeDirty hands the accumulated area over once and starts a
 * new one.
 */
#include "view/StampEngine.h"

#include <algorithm>
#include <cstring>

#include "brush/Brush.h"
#include "image/CAnimDoc.h"
#include "view/PaintHooks.h"
#include "view/Stamp.h"
#include "view/StrokeWalk.h"
#include "view/ToolSettings.h"

namespace pixmara {

// Null when no frame is bound or its edited image is empty, so callers test one pointer instead of
// two conditions.
COXDIB* StampEngine::editedImage() {
    if (!frame_) return nullptr;
    COXDIB& image = frame_->editedImage();
    return image.IsEmpty() ? nullptr : &image;
}

bool StampEngine::canPaint() const { return doc_ && frame_ && !frame_->editedImage().IsEmpty(); }

void StampEngine::bind(CAnimDoc* doc, AnimFrame* frame, const ViewLink* view) {
    // The open undo capture is closed against the old document before the pointers change, because
    // endChanges is given the document the capture was made on.
    if (doc != doc_ || frame != frame_) endUndoCapture();
    doc_ = doc;
    frame_ = frame;
    view_ = view;
}

BrushSet& StampEngine::activeBrush() { return brush_.set(editingTrueColour()); }

bool StampEngine::editingTrueColour() const { return frame_ && frame_->editedImage().GetBitCount() == 24; }

int StampEngine::paletteColourCount() const {
    // Depth only decides for the frame's main image; with no frame, or when another image is being
    // edited, the count is 256.
    if (!frame_ || &frame_->editedImage() != &frame_->image) return 256;
    if (frame_->depth == 1) return 2;
    if (frame_->depth == 4) return 16;
    return 256;
}

// 24-bit rows hold blue, green, red per pixel, so x = 2 starts at byte 6 and s[2] is the red byte;
// palette rows hold one index byte per pixel.
uint32_t StampEngine::colourAt(Point p) {
    const COXDIB* image = editedImage();
    if (!image || p.x < 0 || p.y < 0 || p.x >= image->Width() || p.y >= image->Height()) return 0;
    if (image->GetBitCount() == 24) {
        const uint8_t* s = image->Row(p.y) + p.x * 3;
        return makeColour(s[2], s[1], s[0]);
    }
    return image->Row(p.y)[p.x];
}

void StampEngine::stamp(Point p, unsigned buttons, bool effectsAllowed) { stampRaw(p, buttons, effectsAllowed); }

// The first rectangle is taken as it is and later ones widen it to the union: (2,3,5,6) then
// (4,1,8,4) gives (2,1,8,6).
void DirtyArea::add(int l, int t, int r, int b) {
    if (!any) {
        left = l, top = t, right = r, bottom = b;
        any = true;
        return;
    }
    left = std::min(left, l), top = std::min(top, t);
    right = std::max(right, r), bottom = std::max(bottom, b);
}

void StampEngine::aboutToChange(COXDIB& image, int left, int top, int right, int bottom) {
    // The rectangle is not clipped here; a stamp near an edge passes an area reaching past the
    // image.
    dirty_.add(left, top, right, bottom);
    // An effect stroke reads the image as it was at its start.
    if (effectStroke.inProgress) effectStroke.keep(image, left, top, right, bottom);
    // The stroke's undo step keeps the pixels before they change.
    if (undoCapture_ && doc_) undoCapture_->beforeChange(*doc_, image, left, top, right, bottom);
}

void StampEngine::startUndoCapture(UndoRecorder* recorder) { undoCapture_ = recorder; }

void StampEngine::endUndoCapture() {
    if (undoCapture_ && doc_) undoCapture_->endChanges(*doc_);
    undoCapture_ = nullptr;
}

// The area is copied and then reset, so each change is reported once.
bool StampEngine::takeDirty(DirtyArea& area) {
    area = dirty_;
    dirty_ = DirtyArea{};
    return area.any;
}

// False when nothing was stamped: the view is inactive, a clipboard copy is pending, the view's
// activation moves are below 2, or there is no document, image or usable brush. previewAt keeps
// this result as the preview's drawn flag.
bool StampEngine::stampRaw(Point p, unsigned buttons, bool allowEffect) {
    if (clipboardCopyPending || !viewActive || (view_ && view_->activationMoves() < 2) || !doc_) return false;
    COXDIB* image = editedImage();
    if (!image) return false;
    const bool trueColour = image->GetBitCount() == 24;
    BrushSet& set = brush_.set(trueColour);
    if (!set.usable()) return false;
    // Only stamps that pass every check are counted.
    ++stampCount;
    aboutToChange(*image, set.left(p.x), set.top(p.y), set.left(p.x) + set.width, set.top(p.y) + set.height);
    const BrushColours colours = brushColoursOf(*doc_);
    StampParams params;
    params.background = transparentValue(trueColour, colours);
    params.colourCount = trueColour ? 256 : paletteColourCount();
    // The stencil's protected colours apply only to palette images.
    params.protectedColours = (settings_.stencilOn && !trueColour) ? doc_->colourFlags.data() : nullptr;
    params.antiAlias = settings_.brushAntiAlias;
    // The right button always gives a plain stamp, never an effect.
    if (buttons & kRightButton) {
        params.rightButton = true;
        stampBrush(*image, set, p.x, p.y, params);
        return true;
    }
    if (allowEffect && (buttons & kLeftButton) && settings_.brushEffectsOn && effectStroke.inProgress &&
        !settings_.symmetryOn) {
        // The opaque stamp at the last effect point was only a preview.
        previewOff();
        EffectLimits limits{params.colourCount, params.protectedColours};
        // The effect runs first. Then the backing is taken at p, so the opaque stamp drawn over it
        // is only a preview. The next effect stamp or previewOff restores that backing. drawn is
        // set after takeBacking because takeBacking clears it.
        applyEffectStamp(*image, effectStroke, set, p.x, p.y, params.background, settings_.effects, limits);
        takeBacking(set, *image, p);
        effectStroke.lastEffectPoint = p;
        stampBrush(*image, set, p.x, p.y, params);
        set.preview.drawn = true;
        return true;
    }
    stampBrush(*image, set, p.x, p.y, params);
    return true;
}

// In outline mode the point only goes to the callback and the image is left alone.
void StampEngine::plainPixel(Point p, int colour, bool erase) {
    if (outlineMode && outlineMark) {
        outlineMark(p);
        return;
    }
    COXDIB* image = editedImage();
    if (!image || p.x < 0 || p.y < 0 || p.x >= image->Width() || p.y >= image->Height()) return;
    // Marker pixels draw on the rubber band over the frame's main image and bypass aboutToChange:
    // the area is marked dirty but nothing is kept for undo or effects.
    if (colour == kRubberBandMarker) {
        dirty_.add(p.x, p.y, p.x + 1, p.y + 1);
        if (erase)
            rubberBand.erase(frame_->image, p.x, p.y);
        else
            rubberBand.plotContrast(frame_->image, p.x, p.y);
        return;
    }
    plainRun(p, p, colour);
}

void StampEngine::plainRun(Point a, Point b, int colour) {
    COXDIB* image = editedImage();
    if (!image) return;
    // The run is clipped to the image. For a = (-3,5) and b = (10,5) on an image 8 wide, left = 0
    // and right = 7. A run lying fully off the image gives left > right and returns.
    const int left = std::max(0, std::min(a.x, b.x)), right = std::min(image->Width() - 1, std::max(a.x, b.x));
    const int top = std::max(0, std::min(a.y, b.y)), bottom = std::min(image->Height() - 1, std::max(a.y, b.y));
    if (left > right || top > bottom) return;
    // right and bottom are inclusive here but exclusive in the dirty area, hence + 1.
    aboutToChange(*image, left, top, right + 1, bottom + 1);
    if (colour < 0 || colour > 255) return;
    if (image->GetBitCount() == 24) {
        // On true colour the index picks an entry of the document's colour table, and each pixel
        // is written as blue, green, red.
        const uint32_t c = doc_->trueColourTable[size_t(colour)];
        for (int y = top; y <= bottom; ++y) {
            uint8_t* d = image->Row(y) + size_t(left) * 3;
            for (int x = left; x <= right; ++x, d += 3) d[0] = colourBlue(c), d[1] = colourGreen(c), d[2] = colourRed(c);
        }
        return;
    }
    // The index must fit the image's colour count: on a 4-bit frame the count is 16, so index 20
    // changes nothing.
    if (colour >= paletteColourCount()) return;
    const bool stencil = settings_.stencilOn;
    for (int y = top; y <= bottom; ++y) {
        uint8_t* d = image->Row(y);
        for (int x = left; x <= right; ++x)
            if (!stencil || !doc_->colourFlags[d[x]]) d[x] = uint8_t(colour);
    }
}

void StampEngine::strokeSegment(Point a, Point b, int colour, bool useBrush, const StrokeStyle& style) {
    if (!canPaint()) return;
    // With shape 1300 and effects on, and the built-in brush or no brush chosen, the segment
    // stamps even when useBrush is false.
    const bool singlePixelEffect = brush_.selectedShape == 1300 && settings_.brushEffectsOn &&
                                   (brush_.mode == kBrushBuiltIn || brush_.mode == kBrushNone);
    const bool stamping = colour != kRubberBandMarker && ((useBrush && brush_.mode != kBrushNone) || singlePixelEffect);
    const bool textStamps = style.text;
    // Plain rows and columns (filled shapes) go in runs: one undo capture,
    // not one per pixel. A row walked at y = -1 lands on row 0 (a column at
    // x = -1 on column 0), so only those from 0.
    const bool straight = (a.y == b.y && a.y >= 0) || (a.x == b.x && a.x >= 0);
    // Only plain, unmarked, non-outline rows or columns take the run path. Every other case walks
    // the segment, which visits b last.
    if (!stamping && !textStamps && colour != kRubberBandMarker && !(outlineMode && outlineMark) && straight) {
        plainRun(a, b, colour);
    } else {
        walkSegment(a, b, [&](Point q) {
            if (textStamps)
                stampText(q, style.buttons);
            else if (stamping)
                stampRaw(q, style.buttons, style.effectsAllowed);
            else
                plainPixel(q, colour, style.erase);
        });
    }
    // The stroke painted over the preview, so its backing is marked dirty and restoreBacking will
    // not put stale pixels back over the new paint.
    if (!settings_.brushEffectsOn) {
        if (textStamps)
            text.set(editingTrueColour()).preview.dirty = true;
        else
            activeBrush().preview.dirty = true;
    }
}

// ---- Preview.

void StampEngine::takeBacking(BrushSet& set, COXDIB& image, Point p) {
    // The buffer always holds the full block, but only the part on the image is copied. A 5-wide
    // brush with left = -2 gives j0 = 2 and copies columns 2 to 4 only.
    PreviewBacking& b = set.preview;
    const int bpp = set.bytesPerPixel();
    const size_t rowBytes = size_t(set.width) * size_t(bpp);
    b.pixels.resize(rowBytes * size_t(set.height));
    const int left = set.left(p.x), top = set.top(p.y);
    const int i0 = std::max(0, -top), i1 = std::min(set.height, image.Height() - top);
    const int j0 = std::max(0, -left), j1 = std::min(set.width, image.Width() - left);
    for (int i = i0; i < i1 && j0 < j1; ++i)
        std::memcpy(b.pixels.data() + size_t(i) * rowBytes + size_t(j0) * size_t(bpp),
                    image.Row(top + i) + size_t(left + j0) * size_t(bpp), size_t(j1 - j0) * size_t(bpp));
    b.x = p.x;
    b.y = p.y;
    b.dirty = false;
    b.drawn = false;
    // The image and its size are recorded so that restoreBacking can refuse to write into another
    // image or a resized one.
    b.image = &image;
    b.imageWidth = image.Width();
    b.imageHeight = image.Height();
}

void StampEngine::restoreBacking(BrushSet& set, COXDIB& image) {
    PreviewBacking& b = set.preview;
    // A dirty or never-drawn backing holds nothing worth putting back.
    if (b.dirty || !b.drawn) return;
    // Only into the image the pixels came from, at the size they came from.
    if (b.image != &image || b.imageWidth != image.Width() || b.imageHeight != image.Height()) return;
    const int bpp = set.bytesPerPixel();
    // The set's depth must match the image, and the buffer must still hold a full block for the
    // set's current size.
    if ((image.GetBitCount() == 24) != set.trueColour) return;
    const size_t rowBytes = size_t(set.width) * size_t(bpp);
    if (b.pixels.size() < rowBytes * size_t(set.height)) return;
    const int left = set.left(b.x), top = set.top(b.y);
    // Restoring counts as a change, so it goes through undo capture and the dirty area like any
    // stamp.
    aboutToChange(image, left, top, left + set.width, top + set.height);
    const int i0 = std::max(0, -top), i1 = std::min(set.height, image.Height() - top);
    const int j0 = std::max(0, -left), j1 = std::min(set.width, image.Width() - left);
    for (int i = i0; i < i1 && j0 < j1; ++i)
        std::memcpy(image.Row(top + i) + size_t(left + j0) * size_t(bpp),
                    b.pixels.data() + size_t(i) * rowBytes + size_t(j0) * size_t(bpp), size_t(j1 - j0) * size_t(bpp));
}

void StampEngine::previewAt(Point p) {
    if (!viewActive || !doc_) return;
    COXDIB* image = editedImage();
    if (!image) return;
    BrushSet& set = activeBrush();
    if (!set.usable()) return;
    // The old backing is restored before the new one is taken, so the new backing holds the image
    // and not the previous preview stamp.
    restoreBacking(set, *image);
    takeBacking(set, *image, p);
    // No buttons means no effect branch, only an opaque stamp. A refused stamp leaves drawn false,
    // so nothing is restored for it later.
    set.preview.drawn = stampRaw(p, 0, false);
}

void StampEngine::previewOff() {
    COXDIB* image = editedImage();
    if (!image) return;
    // The overlay comes off first, then the brush preview, then the text preview. Both previews
    // end dirty, so a second call restores nothing.
    if (overlayOff) overlayOff();
    BrushSet& set = activeBrush();
    restoreBacking(set, *image);
    set.preview.dirty = true;
    set.preview.drawn = false;
    textPreviewOff();
}

// ---- Effect strokes.

void StampEngine::startEffectStroke(Point lastEffectPoint) {
    COXDIB* image = editedImage();
    if (!image) return;
    // The last effect point is set before the stroke starts on the current image.
    effectStroke.lastEffectPoint = lastEffectPoint;
    effectStroke.start(*image);
}

void StampEngine::endEffectStroke() {
    // The preview stamp comes off while the stroke is still open.
    previewOff();
    effectStroke.finish();
}

}  // namespace pixmara

namespace pixmara {

void StampEngine::forgetPreviews() {
    // All four sets are reset whatever the current depth, and nothing is written back to the
    // image.
    for (BrushSet* set : {&brush_.paletteSet, &brush_.trueColourSet, &text.paletteSet, &text.trueColourSet}) {
        set->preview.dirty = true;
        set->preview.drawn = false;
    }
}

// ---- Rubber bands.

void StampEngine::startRubberBand() {
    if (!frame_) return;
    // The preview comes off first so that the captured image does not contain the brush.
    previewOff();
    rubberBand.capture(frame_->image, paletteColourCount());
    rubberBand.active = true;
}

void StampEngine::endRubberBand() {
    // Returns only when the band is neither active nor captured.
    if (!rubberBand.active && !rubberBand.captured()) return;
    rubberBand.release();
    // The band's pixels leave the view wherever they were.
    changedAll();
}

void StampEngine::changedAll() {
    // Does nothing when there is no edited image.
    if (const COXDIB* image = editedImage()) dirty_.add(0, 0, image->Width(), image->Height());
}

}  // namespace pixmara
