/*
 * Clears frames to the document's background. clearImage picks the range, asking through the
 * frame-range dialog only for tool-bar clears of multi-frame documents, and clearFrames checks the
 * whole range before touching any frame, then records undo, fills each target and calls the hooks.
 */
#include "view/shapes/ClearImage.h"

#include <utility>

#include "image/CAnimDoc.h"
#include "image/Undo.h"

namespace pixmara {

namespace {

constexpr const char* kAviClearText =
    "The AVI facility in Pixmara (with fast loading and minimal memory usage) is only possible due to accessing "
    "AVI frames on the fly.\nTherefore to clear AVI frames you will be required to first save the frames "
    "seperately (or edit them to load into memory)";

void fillWhole(COXDIB& image, uint32_t value, const StencilFlags* stencil) {
    fillRectanglePlain(image, ShapeRect{0, 0, image.Width(), image.Height()}, value, stencil);
}

}  // namespace

ClearResult clearImage(CAnimDoc& doc, const ClearRequest& request, platform::Prompter& prompter, ClearHooks& hooks) {
    FrameRange range{doc.currentFrame, doc.currentFrame};
    bool currentOnly = true;
    // Cancelling returns before anything changes; choosing the current frame keeps the current
    // frame and undo recording.
    if (request.source == ClearSource::ToolBar && doc.frameCount > 1) {
        FrameRangeDialog dialog("Clear", doc.frameCount, doc.isBatch);
        const auto choice = askFrameRange(prompter, dialog);
        if (!choice) return ClearResult::Cancelled;
        if (!choice->currentOnly) {
            currentOnly = false;
            range = choice->range;
        }
    }
    // currentOnly doubles as recordUndo, so a chosen range is cleared without undo steps.
    return clearFrames(doc, range, currentOnly, request.stencil, prompter, hooks);
}

ClearResult clearFrames(CAnimDoc& doc, FrameRange range, bool recordUndo, const StencilFlags* stencil,
                        platform::Prompter& prompter, ClearHooks& hooks) {
    if (range.last < range.first) std::swap(range.first, range.last);
    // Every frame is checked first, so a missing or unloaded AVI frame anywhere refuses the clear
    // with no frame altered.
    for (int i = range.first; i <= range.last; ++i) {
        const AnimFrame* frame = doc.FrameAt(i);
        if (!frame || hooks.isUnloadedAviFrame(*frame)) {
            prompter.message("AVI Colour Depth", kAviClearText, platform::Icon::Information);
            return ClearResult::Refused;
        }
    }
    const uint8_t bg = doc.background;
    for (int i = range.first; i <= range.last; ++i) {
        AnimFrame& frame = *doc.FrameAt(i);
        const bool layered = frame.image.GetBitCount() == 24 && !frame.layers.empty();
        // The step holds the image that is about to be cleared, so that the
        // clear itself is what Undo takes back.
        COXDIB& target = layered ? frame.layers.front().image : frame.image;
        if (recordUndo) recordUndoStep(doc, &frame, target);
        if (layered) hooks.leaveComposite(frame);
        // The paint value is computed for each target from the background index.
        fillWhole(target, paintValue(target, doc.trueColourTable, bg), stencil);
        if (layered) hooks.composeLayers(frame);
    }
    doc.setModified(true);
    hooks.cleared(doc);
    return ClearResult::Cleared;
}

}  // namespace pixmara
