// PainterState: binding to the active view, and the undo step of a change.

#include "view/PainterState.h"

#include "image/CAnimDoc.h"
#include "platform/Random.h"
#include "view/BrushTransformCommands.h"
#include "view/undo/DocumentUndoRecorder.h"

namespace pixmara {

// The default animator hands the step to the brush itself, which picks the next frame for the
// given depth.
void BrushAnimator::advance(Brush& brush, bool trueColour) { brush.advanceFrame(trueColour); }

// Undo starts on the document's own ring, and the spray's fallback generator is seeded with 1, so
// unscripted runs repeat.
PainterState::PainterState()
    : undoRecorder(&documentUndoRecorder()), ownRandom_(std::make_unique<platform::LcgRandom>(1)) {
    textPreview = [](PainterState& state, Point p) { state.engine.textPreviewAt(p); };
    resizeBrush = [](PainterState& state, int width, int height) { resizeGrabbedBrush(state, width, height); };
}
PainterState::~PainterState() = default;

platform::Random& PainterState::randomSource() { return random ? *random : *ownRandom_; }

// A null document or frame still rebinds the engine, but the brush's depth and set are left as
// they were.
void PainterState::bind(CAnimDoc* document, AnimFrame* shownFrame, ViewLink* activeView) {
    // The old image may be gone: its backings are forgotten, never copied anywhere.
    if (document != doc || shownFrame != frame) engine.forgetPreviews();
    doc = document;
    frame = shownFrame;
    view = activeView;
    engine.bind(doc, frame, view);
    if (!doc || !frame) return;
    const bool trueColour = editingTrueColour();
    // After the first bind, the brush swaps depth only when the edited depth differs from the last
    // bound one. The first bind swaps only for a palette image; for example, palette then true
    // colour gives switchDepth(false) and then switchDepth(true).
    if (boundOnce_ && trueColour != boundTrueColour_) brush.switchDepth(trueColour);
    if (!boundOnce_ && !trueColour) brush.switchDepth(false);
    boundOnce_ = true;
    boundTrueColour_ = trueColour;
    ensureBrush();
}

// The recorder is told first, so it is ready before the engine starts reporting changed
// rectangles; endStrokeUndo closes the capture.
void PainterState::recordStrokeUndo() {
    if (!undoRecorder || !doc || !frame || !view) return;
    COXDIB* image = editedImage();
    if (!image) return;
    undoRecorder->recordChanges(*doc, *frame, *image);
    engine.startUndoCapture(undoRecorder);
}

// Both undo paths do nothing without a recorder, a bound view or an edited image.
void PainterState::recordUndo(bool unchanged) {
    if (!undoRecorder || !doc || !frame || !view) return;
    COXDIB* image = editedImage();
    if (!image) return;
    if (unchanged)
        undoRecorder->recordUnchanged(*doc, *frame);
    else
        undoRecorder->record(*doc, *frame, *image);
}

}  // namespace pixmara
