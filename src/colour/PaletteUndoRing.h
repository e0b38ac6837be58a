#pragma once
// The palette editor's own undo: up to 50 snapshots of all 256 entries.
// Undo and Redo exchange the live palette with a snapshot (each entry that
// differs takes the snapshot's colour and the snapshot keeps the live one),
// so the same snapshot serves both directions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "colour/PaletteTarget.h"

namespace pixmara {

class PaletteUndoRing {
public:
    static constexpr int kSlots = 50;
    using Snapshot = std::array<uint32_t, 256>;

    // The position moves one forward (dropping the oldest snapshot when the
    // ring is full); the top follows when it was lower.
    void push(const Snapshot& colours);
    // False when there is nothing to undo / redo.
    bool undo(const PaletteTarget& target);
    bool redo(const PaletteTarget& target);
    void clear();

    int position() const { return position_; }
    int top() const { return top_; }

private:
    void exchange(const PaletteTarget& target, Snapshot& snapshot);

    std::vector<Snapshot> slots_;  // slots_[k - 1] is slot k
    int position_ = 0;             // 0: empty
    int top_ = 0;
};

}  // namespace pixmara
