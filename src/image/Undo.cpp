#include "image/Undo.h"

#include <new>
#include <utility>

#include "image/CAnimDoc.h"
#include "platform/Prompter.h"

namespace pixmara {

namespace {

// The live image a step refers to, found among the images of its frame.
struct FoundOwner {
    COXDIB* image = nullptr;
    UndoImageKind kind = UndoImageKind::Main;
};

FoundOwner findOwner(AnimFrame& frame, const COXDIB* owner) {
    if (!owner) return {};
    if (owner == &frame.image) return {&frame.image, UndoImageKind::Main};
    if (frame.alpha && owner == frame.alpha.get()) return {frame.alpha.get(), UndoImageKind::Alpha};
    for (auto& layer : frame.layers)
        if (owner == &layer.image) return {&layer.image, UndoImageKind::Layer};
    return {};
}

AnimFrame* frameWithSerial(CAnimDoc& doc, uint64_t serial) {
    for (auto& frame : doc.frames)
        if (frame->serial == serial) return frame.get();
    return nullptr;
}

bool sameShape(const COXDIB& a, const COXDIB& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.GetBitCount() == b.GetBitCount() &&
           a.NumColours() == b.NumColours();
}

// Swaps the live image with the copy in slot s.
UndoResult exchange(CAnimDoc& doc, int s, platform::Prompter& prompter, UndoHooks& hooks) {
    UndoStep& step = doc.undo.slot(s);
    hooks.takePreviewOff();

    AnimFrame* frame = frameWithSerial(doc, step.frameSerial);
    const FoundOwner found = frame ? findOwner(*frame, step.owner) : FoundOwner{};
    if (!found.image) return UndoResult::Skipped;  // frame or image gone

    if (step.unchanged) {
        // Nothing to exchange: the image is as the step found it.
        doc.currentFrame = frame->index;
        UndoExchange done;
        done.kind = found.kind;
        done.frame = frame->index;
        done.trueColour = found.image->GetBitCount() == 24;
        hooks.exchanged(doc, done);
        return UndoResult::Exchanged;
    }
    if (step.changedAreas && !step.tiles.fits(*found.image)) {
        // The image changed shape without a step of its own: the kept tiles
        // no longer describe it, so the step is passed over.
        return UndoResult::Skipped;
    }
    if (found.kind == UndoImageKind::Layer && step.depth != 24) {
        prompter.message("Cannot Undo", "Cannot undo to non True Colour image while layers exist. Remove all layers first.",
                         platform::Icon::Information);
        return UndoResult::Refused;
    }
    // A layer or alpha channel always has its frame's size; a copy taken
    // before the frame was resized would no longer fit the other images of
    // the frame, so such a step is passed over like a vanished one.
    const int stepWidth = step.changedAreas ? step.tiles.width() : step.copy.Width();
    const int stepHeight = step.changedAreas ? step.tiles.height() : step.copy.Height();
    const bool sizeDiffers = stepWidth != frame->width || stepHeight != frame->height;
    if (found.kind != UndoImageKind::Main && sizeDiffers) return UndoResult::Skipped;
    // Likewise a main image of another size cannot come back while the
    // frame's layers or alpha channel keep the present size.
    if (found.kind == UndoImageKind::Main && sizeDiffers && (!frame->layers.empty() || frame->alpha))
        return UndoResult::Skipped;

    const uint8_t frameDepth = frame->depth;
    const int ownerWidth = found.image->Width();
    const int ownerHeight = found.image->Height();

    // The exchange itself: the live image and the copy trade their blocks
    // (or their kept tiles, header and colour table).
    if (step.changedAreas)
        step.tiles.exchange(*found.image);
    else
        std::swap(*found.image, step.copy);

    if (found.kind == UndoImageKind::Main) {
        frame->depth = step.depth;
        frame->width = step.width;
        frame->height = step.height;
    }
    doc.currentFrame = frame->index;
    step.width = ownerWidth;
    step.height = ownerHeight;
    step.depth = frameDepth;

    UndoExchange done;
    done.kind = found.kind;
    done.frame = frame->index;
    done.sizeChanged = found.kind == UndoImageKind::Main &&
                       (ownerWidth != found.image->Width() || ownerHeight != found.image->Height());
    done.trueColour = found.image->GetBitCount() == 24;
    if (done.sizeChanged) hooks.clampFrame(doc);
    hooks.exchanged(doc, done);
    return UndoResult::Exchanged;
}

}  // namespace

bool recordUndoStep(CAnimDoc& doc, AnimFrame* frame) {
    if (!frame) return false;
    return recordUndoStep(doc, frame, frame->editedImage());
}

namespace {

enum class Keep { Whole, Nothing, ChangedAreas };

// The common part of recording: modified flag, slot choice and metadata.
// Keep::Nothing records an unchanged step that holds no copy.
bool record(CAnimDoc& doc, AnimFrame& frame, const COXDIB& image, Keep keep) {
    if (image.IsEmpty() || !findOwner(frame, &image).image) return false;
    doc.undo.capturing = -1;

    if (doc.createdNew)
        doc.createdNew = false;
    else
        doc.setModified(true);

    UndoRing& ring = doc.undo;
    const int s = ring.nextRecordSlot();
    ring.dropRedoLeftovers(s);
    UndoStep& step = ring.slot(s);
    step.changedAreas = keep == Keep::ChangedAreas;
    if (keep == Keep::ChangedAreas) {
        step.copy.Empty();
        step.tiles.start(image);
    } else if (keep == Keep::Whole) {
        step.tiles.release();
        try {
            // Reuse the slot's block when it has the same shape (the usual
            // case while painting), so recording allocates nothing new.
            if (!step.copy.IsEmpty() && !sameShape(step.copy, image)) step.copy.Empty();
            step.copy = image;
        } catch (const std::bad_alloc&) {
            // The slot may have held the oldest step; it is gone either way.
            step.clear();
            if (ring.undoCount == UndoRing::kSlots - 1) ring.undoCount = UndoRing::kSlots - 2;
            return false;
        }
    } else {
        step.copy.Empty();
        step.tiles.release();
    }
    step.unchanged = keep == Keep::Nothing;
    step.owner = &image;
    step.depth = frame.depth;
    step.width = frame.width;
    step.height = frame.height;
    step.frameSerial = frame.serial;
    ring.commitRecord();
    if (keep == Keep::ChangedAreas) ring.capturing = int8_t(s);
    return true;
}

}  // namespace

bool recordUndoStep(CAnimDoc& doc, AnimFrame* frame, const COXDIB& image) {
    return frame && record(doc, *frame, image, Keep::Whole);
}

bool recordChangedAreaUndoStep(CAnimDoc& doc, AnimFrame* frame, const COXDIB& image) {
    return frame && record(doc, *frame, image, Keep::ChangedAreas);
}

void captureUndoArea(CAnimDoc& doc, const COXDIB& image, int left, int top, int right, int bottom) {
    UndoRing& ring = doc.undo;
    if (ring.capturing < 0) return;
    UndoStep& step = ring.slot(ring.capturing);
    if (!step.changedAreas || step.owner != &image) return;
    if (!step.tiles.capture(image, left, top, right, bottom)) {
        // Out of memory: the step cannot give the earlier state back whole,
        // so it is passed over like a step whose image has gone.
        ring.abandon(ring.capturing);
        ring.capturing = -1;
    }
}

void closeUndoCapture(CAnimDoc& doc) { doc.undo.capturing = -1; }

bool recordUnchangedUndoStep(CAnimDoc& doc, AnimFrame* frame) {
    return frame && record(doc, *frame, frame->editedImage(), Keep::Nothing);
}

UndoResult undoStep(CAnimDoc& doc, platform::Prompter& prompter, UndoHooks& hooks) {
    UndoRing& ring = doc.undo;
    ring.capturing = -1;
    if (!ring.canUndo()) return UndoResult::Nothing;
    const UndoResult result = exchange(doc, ring.undoPos, prompter, hooks);
    if (result == UndoResult::Refused) return result;
    ring.stepBack();
    return result;
}

UndoResult redoStep(CAnimDoc& doc, platform::Prompter& prompter, UndoHooks& hooks) {
    UndoRing& ring = doc.undo;
    ring.capturing = -1;
    const int s = ring.redoSlot();
    if (s < 0) return UndoResult::Nothing;
    const UndoResult result = exchange(doc, s, prompter, hooks);
    // A refused redo leaves the slot holding the redone state; counting it
    // as undoable would make the next Undo put that state on the image.
    if (result == UndoResult::Refused) return result;
    ring.undoPos = int8_t(s);
    ring.undoCount = int8_t(ring.undoCount + 1);
    return result;
}

void discardUndoSteps(CAnimDoc& doc) { doc.undo.discardAll(); }

void forgetUndoStepsOf(CAnimDoc& doc, const AnimFrame& frame) { doc.undo.forgetFrame(frame.serial); }

void retargetUndoOwner(CAnimDoc& doc, const COXDIB* oldImage, const COXDIB* newImage) {
    doc.undo.retargetOwner(oldImage, newImage);
}

}  // namespace pixmara
