#include "view/undo/DocumentUndoRecorder.h"

#include "image/CAnimDoc.h"
#include "image/Undo.h"

namespace pixmara {

// A recorder that knows no cheaper way records a full copy: the step is
// then still right, only larger than needed.
void UndoRecorder::recordUnchanged(CAnimDoc& doc, AnimFrame& frame) { record(doc, frame, frame.editedImage()); }

void DocumentUndoRecorder::record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) {
    recordUndoStep(doc, &frame, image);
}

void DocumentUndoRecorder::recordUnchanged(CAnimDoc& doc, AnimFrame& frame) { recordUnchangedUndoStep(doc, &frame); }

void DocumentUndoRecorder::recordChanges(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) {
    recordChangedAreaUndoStep(doc, &frame, image);
}

void DocumentUndoRecorder::beforeChange(CAnimDoc& doc, const COXDIB& image, int left, int top, int right,
                                        int bottom) {
    captureUndoArea(doc, image, left, top, right, bottom);
}

void DocumentUndoRecorder::endChanges(CAnimDoc& doc) { closeUndoCapture(doc); }

DocumentUndoRecorder& documentUndoRecorder() {
    static DocumentUndoRecorder recorder;
    return recorder;
}

}  // namespace pixmara
