#pragma once
// The undo recorder the painting engine uses: each step goes into the
// document's own ring of ten (view/undo/Undo.h).

#include "view/PaintHooks.h"

namespace pixmara {

class DocumentUndoRecorder final : public UndoRecorder {
public:
    void record(CAnimDoc& doc, AnimFrame& frame, COXDIB& image) override;
    void recordUnchanged(CAnimDoc& doc, AnimFrame& frame) override;
};

// The one recorder PainterState starts with (it holds no state).
DocumentUndoRecorder& documentUndoRecorder();

}  // namespace pixmara
