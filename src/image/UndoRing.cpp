/*
 * Keeps the counters and slots of the ten-step undo ring: a recording empties stale redo slots
 * with dropRedoLeftovers, writes to nextRecordSlot, then commitRecord advances; stepBack retreats
 * after an undo. Removed frames, deleted images and failed captures point a step at a private
 * sentinel object, so it keeps its place in the ring but holds no copy.
 */
#include "image/UndoRing.h"

namespace pixmara {

namespace {
// The owner of steps whose image is gone: an object no frame ever holds.
const COXDIB kVanishedImage;
}  // namespace

void UndoStep::clear() {
    owner = nullptr;
    copy.Empty();
    tiles.release();
    changedAreas = false;
    unchanged = false;
    depth = 0;
    width = height = 0;
    frameSerial = 0;
}

bool UndoStep::vanished() const { return owner == &kVanishedImage; }

namespace {
void markVanished(UndoStep& step) {
    step.owner = &kVanishedImage;
    step.copy.Empty();
    step.tiles.release();
}
}  // namespace

int UndoRing::redoSlot() const {
    // At 9 all ten slots are history, so no slot ahead is free to hold a redo state.
    if (undoCount == kSlots - 1) return -1;
    const int next = undoPos == kSlots - 1 ? 0 : undoPos + 1;
    return steps_[size_t(next)].isEmpty() ? -1 : next;
}

bool UndoRing::inHistory(int s) const {
    // The history is undoPos, undoPos - 1, ... undoPos - undoCount (wrapping).
    if (undoCount < 0 || undoPos < 0) return false;
    // Example: undoPos 1 and s 8 give (1 - 8 + 10) % 10 = 3, so slot 8 is in the history when
    // undoCount is at least 3.
    const int back = (undoPos - s + kSlots) % kSlots;
    return back <= undoCount;
}

void UndoRing::dropRedoLeftovers(int keepSlot) {
    for (int s = 0; s < kSlots; ++s)
        if (s != keepSlot && !inHistory(s) && !steps_[size_t(s)].isEmpty()) steps_[size_t(s)].clear();
}

void UndoRing::commitRecord() {
    undoCount = int8_t(undoCount + 1);
    undoPos = int8_t(undoPos + 1);
    if (undoPos == kSlots) undoPos = 0;
    // Once ten steps exist the count stays at 9 while undoPos moves on, so the oldest step is
    // overwritten.
    if (undoCount == kSlots) undoCount = kSlots - 1;
}

void UndoRing::stepBack() {
    undoCount = int8_t(undoCount - 1);
    undoPos = int8_t(undoPos - 1);
    if (undoPos == -1) undoPos = kSlots - 1;
}

void UndoRing::discardAll() {
    for (auto& step : steps_) step.clear();
    undoCount = undoPos = capturing = -1;
}

void UndoRing::retargetOwner(const COXDIB* oldImage, const COXDIB* newImage) {
    if (!oldImage) return;
    for (auto& step : steps_) {
        if (step.owner != oldImage) continue;
        if (newImage)
            step.owner = newImage;
        else
            markVanished(step);
    }
}

void UndoRing::forgetFrame(uint64_t frameSerial) {
    for (auto& step : steps_)
        if (!step.isEmpty() && step.frameSerial == frameSerial) markVanished(step);
}

void UndoRing::abandon(int s) {
    if (!steps_[size_t(s)].isEmpty()) markVanished(steps_[size_t(s)]);
}

size_t UndoRing::bytesHeld() const {
    size_t total = 0;
    for (const auto& step : steps_) total += step.copy.PackedDib().size() + step.tiles.bytesHeld();
    return total;
}

}  // namespace pixmara
