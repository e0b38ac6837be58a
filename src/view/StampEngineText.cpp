// The stamping engine's side of the Text tool: the text stamp is put down
// and previewed exactly like the brush, from its own set and backing.

#include "brush/Brush.h"
#include "image/CAnimDoc.h"
#include "view/PaintHooks.h"
#include "view/Stamp.h"
#include "view/StampEngine.h"
#include "view/ToolSettings.h"

namespace pixmara {

bool StampEngine::stampText(Point p, unsigned buttons) {
    if (clipboardCopyPending || !viewActive || (view_ && view_->activationMoves() < 2) || !doc_) return false;
    COXDIB* image = editedImage();
    if (!image) return false;
    const bool trueColour = image->GetBitCount() == 24;
    const BrushSet& set = text.set(trueColour);
    if (!set.usable()) return false;
    ++stampCount;
    aboutToChange(*image, set.left(p.x), set.top(p.y), set.left(p.x) + set.width, set.top(p.y) + set.height);
    StampParams params;
    params.background = transparentValue(trueColour, brushColoursOf(*doc_));
    params.colourCount = trueColour ? 256 : paletteColourCount();
    params.protectedColours = (settings_.stencilOn && !trueColour) ? doc_->colourFlags.data() : nullptr;
    // The right button paints the letters' shape in the background colour.
    params.rightButton = (buttons & kRightButton) != 0;
    stampBrush(*image, set, p.x, p.y, params);
    return true;
}

void StampEngine::textPreviewAt(Point p) {
    if (!viewActive || !doc_) return;
    COXDIB* image = editedImage();
    if (!image) return;
    BrushSet& set = text.set(image->GetBitCount() == 24);
    if (!set.usable()) return;
    restoreBacking(set, *image);
    takeBacking(set, *image, p);
    set.preview.drawn = stampText(p, 0);
}

void StampEngine::textPreviewOff() {
    COXDIB* image = editedImage();
    if (!image) return;
    BrushSet& set = text.set(image->GetBitCount() == 24);
    restoreBacking(set, *image);
    set.preview.dirty = true;
    set.preview.drawn = false;
}

}  // namespace pixmara
