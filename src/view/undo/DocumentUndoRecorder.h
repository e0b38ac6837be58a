#pragma once
// The undo recorder the painting engine uses: each step goes into the
// document's own ring of ten (view/undo/Undo.h).

#include "view/PaintHooks.h"

namespace pixmara {

class DocumentUndoRecorder final : public UndoRecorder {
public:
    void record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) override;
    void recordUnchanged(CAnimDoc& doc, AnimFrame& frame) override;
    // Strokes keep only the tiles they change (image/UndoTiles.h).
    void recordChanges(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) override;
    void beforeChange(CAnimDoc& doc, const COXDIB& image, int left, int top, int right, int bottom) override;
    void endChanges(CAnimDoc& doc) override;
};

// The one recorder PainterState starts with (it holds no state).
DocumentUndoRecorder& documentUndoRecorder();

}  // namespace pixmara
