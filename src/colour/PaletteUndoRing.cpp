/*
 * Keeps palette snapshots in a vector read from slot 1 up, with position_ the last slot pushed or
 * redone and top_ the highest slot Redo can reach. Undo and Redo both go through exchange, so
 * after Undo a slot holds the palette from just before the undo, and after Redo the palette from
 * just before the redo.
 */
#include "colour/PaletteUndoRing.h"

namespace pixmara {

void PaletteUndoRing::push(const Snapshot& colours) {
    ++position_;
    // The 51st push drops slot 1 and shifts the rest down, so position_ stays at 50 and the new
    // snapshot goes into slot 50.
    if (position_ > kSlots) {
        slots_.erase(slots_.begin());
        position_ = kSlots;
    }
    if (top_ < position_) top_ = position_;
    if (int(slots_.size()) < position_) slots_.resize(size_t(position_));
    slots_[size_t(position_ - 1)] = colours;
}

bool PaletteUndoRing::undo(const PaletteTarget& target) {
    if (position_ == 0) return false;
    exchange(target, slots_[size_t(position_ - 1)]);
    --position_;
    return true;
}

bool PaletteUndoRing::redo(const PaletteTarget& target) {
    if (position_ >= top_ || position_ >= kSlots) return false;
    ++position_;
    exchange(target, slots_[size_t(position_ - 1)]);
    return true;
}

void PaletteUndoRing::clear() {
    slots_.clear();
    position_ = top_ = 0;
}

// Only entries that differ are written, so exchanging with an identical snapshot leaves both the
// palette and the snapshot as they are.
void PaletteUndoRing::exchange(const PaletteTarget& target, Snapshot& snapshot) {
    for (int i = 0; i < 256; ++i) {
        const uint32_t live = target.colour(i);
        if (live == snapshot[size_t(i)]) continue;
        target.setColour(i, snapshot[size_t(i)]);
        snapshot[size_t(i)] = live;
    }
}

}  // namespace pixmara
