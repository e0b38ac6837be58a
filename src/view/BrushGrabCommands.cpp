/*
 * Turns a finished grab-tool drag, or the Copy Whole Image command, into a brush. Both build
 * GrabOptions from the painter's settings through grabOptionsOf and hand the document, the shown
 * frame and the brush to grabRectangle. After a successful tool grab, Paint becomes the current
 * tool, and a right-button grab also erases the grabbed area as one undoable stamp. A failed tool
 * grab changes nothing more, but Copy Whole Image redraws the view either way.
 */
#include "view/BrushGrabCommands.h"

#include "image/CAnimDoc.h"
#include "view/PainterState.h"

namespace pixmara {

GrabOptions grabOptionsOf(const PainterState& state, bool interactive) {
    GrabOptions o;
    o.interactive = interactive;
    o.animated = state.settings.animatedBrush;
    o.requestedFrames = state.settings.requestedSize;
    o.stencilOn = state.settings.stencilOn;
    return o;
}

namespace {

// Erases the grabbed pixels as one undoable right-button stamp of the
// paint tool. Symmetry plays no part: the cut covers the grabbed area only.
void cutGrabbedArea(PainterState& state, const GrabRect& rect) {
    BrushSet& set = state.activeBrush();
    const int handleX = set.handleX, handleY = set.handleY;
    // The stamp's placement follows the brush handle, so the handle is zeroed for this one stamp
    // and put back afterwards; the brush keeps its own handle for later painting.
    set.handleX = set.handleY = 0;
    state.recordStrokeUndo();
    state.engine.stamp({rect.right, rect.bottom}, kRightButton, false);
    state.endStrokeUndo();
    set.handleX = handleX;
    set.handleY = handleY;
}

}  // namespace

void grabBrushFromTool(PainterState& state, unsigned buttons, Point a, Point b, const GrabMask* mask) {
    // Without a document, frame or edited image nothing happens, and the preview is not even taken
    // off.
    if (!state.doc || !state.frame || !state.editedImage()) return;
    state.previewOff();
    GrabOptions options = grabOptionsOf(state, true);
    options.mask = mask;
    const GrabResult result =
        grabRectangle(*state.doc, *state.frame, state.brush, a.x, a.y, b.x, b.y, options, state.prompter);
    // A failed grab returns before the tool change, the cut and the redraw.
    if (!result.grabbed) return;
    state.chooseTool(ToolId::Paint);
    if (buttons & kRightButton) cutGrabbedArea(state, result.rect);
    if (state.view) state.view->invalidate();
}

bool copyWholeImageIntoBrush(PainterState& state) {
    COXDIB* image = state.editedImage();
    if (!state.doc || !state.frame || !image) return false;
    state.previewOff();
    const GrabResult result = grabRectangle(*state.doc, *state.frame, state.brush, 0, 0, image->Width(),
                                            image->Height(), grabOptionsOf(state, false), state.prompter);
    // The view is redrawn even when the grab failed; the result only decides the return value.
    if (state.view) state.view->invalidate();
    return result.grabbed;
}

}  // namespace pixmara
