#pragma once
// The animation editor's strip without any window: eight cells showing the
// frames from the document's first visible frame on, the scroll bar that
// picks that frame (scaled when the sequence is longer than a scroll bar
// can count), keeping the current frame in sight, clicks with the swap
// mode, and the "Play at" rate edit.

#include <cstdint>
#include <optional>
#include <string>

#include "image/CAnimDoc.h"

namespace pixmara {

class SettingsStore;

// The scroll bar for a sequence: range 0..maximum, frame = trunc(pos x scale)
// with scale (n - 1) / 32000 past 32001 frames. The products are worked out
// in whole numbers, so the last position reaches the last frame exactly.
struct StripScroll {
    int maximum = 0;
    double scale = 1.0;
    int64_t span = 0;  // n - 1 when scaled, else 0
    static constexpr int kPage = 8;

    static StripScroll forFrames(int frameCount);
    int frameAt(int position) const;
    int positionOf(int frame) const;
};

class AnimationStrip {
public:
    static constexpr int kCells = 8;

    // first: the frame in the first cell (the editor keeps it per document).
    explicit AnimationStrip(CAnimDoc& doc, int first = 0) : doc_(doc), first_(first) {}
    CAnimDoc& document() const { return doc_; }

    // When the editor window is created: current frame - 3, at least 0.
    void placeForOpening();
    int first() const { return first_; }
    StripScroll scroll() const { return StripScroll::forFrames(doc_.frameCount); }
    int scrollPosition() const { return scroll().positionOf(first()); }
    // Dragging or stepping the scroll bar; ignored while the document plays.
    void scrollTo(int position);
    // Line (1) and page (3) steps, left when negative.
    void scrollBy(int steps);

    // After Show Frame: the current frame inside the eight cells.
    void keepCurrentVisible();

    // The frame cell k shows; nothing past the last frame.
    std::optional<int> frameInCell(int cell) const;
    // "#%d": the 1-based number under cell k (shown even past the end).
    std::string cellLabel(int cell) const;
    // The cell outlined as current, when visible.
    std::optional<int> currentCell() const;

    bool swapMode() const { return swap_; }
    void startSwap() { swap_ = true; }
    void endSwap() { swap_ = false; }
    // Clicking cell k: in swap mode the current and the clicked frame change
    // places; the clicked position becomes current. False when nothing
    // happened (no frame there, or the document plays).
    bool click(int cell);

private:
    CAnimDoc& doc_;
    int first_ = 0;
    bool swap_ = false;
};

// The "Play at" edit. A negative number shows as its absolute value; the
// document's rate becomes the number, "Animation Controls"/"Frames Per
// Second" keeps it ("%f") and the document is marked modified. Returns the
// text the edit should show when it must change. Ignored while playing.
std::optional<std::string> applyRateText(CAnimDoc& doc, const std::string& text, SettingsStore& settings);
// The rate as the edit shows it when the editor opens ("%3.1f").
std::string rateText(float framesPerSecond);

}  // namespace pixmara
