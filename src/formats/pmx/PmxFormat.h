#pragma once
// Constants shared by the PMX reader and writer. The byte layout is
// described in docs/pmx-format.md.

#include <cstdint>
#include <string>

#include "platform/Progress.h"

namespace pixmara::pmx {

inline constexpr uint8_t kMagic[4] = {'P', 'M', 'X', ' '};
inline constexpr int kInfoHeaderSize = 40;
// Marker in COXDIB::flags (byte 0) for a grey alpha plane.
inline constexpr uint32_t kAlphaPlaneFlag = 1;

// Colour-table entries stored after the pixels of an image record: the
// count follows the bit count, not the header's colours-used field.
inline constexpr int tableEntriesFor(int bitCount) {
    return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
}

// A progress run of one step per frame that always takes all its steps,
// so the window closes also when reading or writing stops early.
class FrameProgress {
public:
    FrameProgress(platform::Progress* progress, const std::string& text, int steps)
        : progress_(progress), left_(steps) {
        if (progress_) progress_->start(text, steps);
    }
    ~FrameProgress() {
        while (left_ > 0) step();
    }
    FrameProgress(const FrameProgress&) = delete;
    FrameProgress& operator=(const FrameProgress&) = delete;
    void step() {
        if (left_ <= 0) return;
        --left_;
        if (progress_) progress_->step();
    }

private:
    platform::Progress* progress_;
    int left_;
};

}  // namespace pixmara::pmx
