#pragma once
// The per-document ring of ten undo steps. Each step is the earlier state
// of one image (a frame's main image, one of its layers or its alpha
// channel) taken before a change, tagged with the frame it belongs to: a
// whole copy, or for painting strokes only the tiles the stroke changed. Undo and Redo
// exchange the live image with the stored copy, so one step serves both
// directions (see view/undo/Undo.h for the document-level operations).
//
// The owner is kept only as an identity: it is compared with the live images
// of the step's frame and never dereferenced unless found there, so a step
// whose image has gone (frame removed, layer deleted) is harmless. The frame
// is found by its serial number, never by address or position: a frame
// added after another was removed may sit at the same address and index.

#include <array>
#include <cstdint>

#include "image/COXDIB.h"
#include "image/UndoTiles.h"

namespace pixmara {

struct UndoStep {
    const COXDIB* owner = nullptr;  // the image this is an earlier state of; none = empty slot
    uint8_t depth = 0;              // the frame's bits per pixel at recording time
    COXDIB copy;                    // pixels and palette of the owner at recording time
    UndoTiles tiles;                // or, for a step of changed areas, the tiles that changed
    bool changedAreas = false;      // the step holds tiles instead of copy
    bool unchanged = false;         // the operation left the owner as it was: no copy is held
    int width = 0, height = 0;      // the frame's size at recording time
    uint64_t frameSerial = 0;       // AnimFrame::serial of the owner's frame

    bool isEmpty() const { return owner == nullptr; }
    // The step's image is gone: Undo and Redo pass over it.
    bool vanished() const;
    // Releases the copy's pixels and makes the slot empty.
    void clear();
};

class UndoRing {
public:
    static constexpr int kSlots = 10;

    // Number of steps that can be undone, minus one (-1: nothing to undo; at most 9).
    int8_t undoCount = -1;
    // Slot of the most recent step (-1 before the first).
    int8_t undoPos = -1;
    // Slot of a step of changed areas that still takes tiles before changes
    // (-1: none). Any other recording, Undo or Redo closes it.
    int8_t capturing = -1;

    UndoStep& slot(int i) { return steps_[size_t(i)]; }
    const UndoStep& slot(int i) const { return steps_[size_t(i)]; }

    bool canUndo() const { return undoCount != -1; }
    // The slot Redo would use, or -1 when Redo has nothing to do.
    int redoSlot() const;

    // The slot the next recorded step goes to.
    int nextRecordSlot() const { return undoPos == kSlots - 1 ? 0 : undoPos + 1; }
    // Empties the slots outside the undo history (states left over from
    // undone steps), except keepSlot. Called when a new step is recorded:
    // from then on those states no longer follow from the present image,
    // so Redo must not bring them back.
    void dropRedoLeftovers(int keepSlot);
    // Moves the counters on after a step was written to nextRecordSlot():
    // the oldest step is overwritten once ten exist.
    void commitRecord();
    // Moves the counters back after an undo.
    void stepBack();

    // Empties every slot; nothing is left to undo or redo.
    void discardAll();
    // Every step whose owner is oldImage now refers to newImage. A null
    // newImage means the image is gone (a deleted layer or alpha channel):
    // those steps keep their place in the ring but release their copies and
    // are skipped by Undo and Redo.
    void retargetOwner(const COXDIB* oldImage, const COXDIB* newImage);
    // The frame with this serial was removed: its steps keep their place
    // but release their copies and are skipped from now on.
    void forgetFrame(uint64_t frameSerial);

    // The step in slot s can no longer give its state back: it keeps its
    // place but is skipped from now on.
    void abandon(int s);

    // Bytes held by the copies (for tests and memory reports).
    size_t bytesHeld() const;

private:
    bool inHistory(int slot) const;

    std::array<UndoStep, kSlots> steps_;
};

}  // namespace pixmara
