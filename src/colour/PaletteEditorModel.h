#pragma once
// What the palette editor ("Palette", dialog 152) decides: the current
// entry and selected range, the RGB/HSV sliders, Copy / Swap / Spread with
// the palette clipboard, Exclude, and its undo ring. The Qt window shows
// these values and forwards clicks, drags and slider moves.

#include <array>
#include <functional>
#include <string>

#include "colour/PaletteTarget.h"
#include "colour/PaletteUndoRing.h"

namespace pixmara {

namespace platform {
class Prompter;
}

class PaletteEditorModel {
public:
    enum class Mode { Rgb, Hsv };
    enum class Action { None, Copy, Swap, Spread };

    // Opening (or following another view): current entry = the foreground,
    // RGB, nothing pending, an empty undo ring.
    void open(CAnimDoc* doc, AnimFrame* frame);
    // The active view now shows another frame or document: a new document
    // starts afresh, the same document keeps the editor's state.
    void follow(CAnimDoc* doc, AnimFrame* frame);
    // Closing ends a pending action.
    void close() { action_ = Action::None; }

    const PaletteTarget& target() const { return target_; }
    int validCount() const { return target_.valid() ? target_.count() : 0; }

    // A press on a valid cell (left or right button); a drag with the button
    // held extends the selected range to the cell under the cursor.
    void pressCell(int index, bool left);
    void dragToCell(int index);
    // Makes an entry current without a snapshot or a reference change
    // (Increment / Decrement Foreground Colour Ref).
    void selectCurrent(int index);
    // The hue strip: a press pushes one snapshot, presses and drags set the
    // current entry to the hue at x with full S and V.
    void pressHueStrip(int x);
    void dragHueStrip(int x);
    static constexpr int kHueStripLeft = 10, kHueStripRight = 363, kHueStripTop = 91, kHueStripBottom = 103;
    static int hueStripDrawnHue(int x);  // the colour drawn at x

    // Sliders and edits (channel 0..2).
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    void setChannel(int channel, int value);
    std::array<int, 3> channelValues() const;
    std::array<int, 3> channelMaxima() const;
    std::array<const char*, 3> channelLabels() const;
    // A typed value forced into the channel's range.
    int clampTyped(int channel, int value) const;

    // The buttons.
    void copy();
    void swap();
    void spread();
    void exclude(platform::Prompter& prompter);
    void undo();
    void redo();
    bool excludeEnabled() const { return target_.valid() && !target_.trueColour(); }

    int currentIndex() const { return current_; }
    int rangeFirst() const { return first_; }
    int rangeLast() const { return last_; }
    Action pendingAction() const { return action_; }
    const PaletteUndoRing& undoRing() const { return ring_; }

    // "(%u)", or "COPY (%u)", "SWAP (%u)", "SPRD (%u)" while an action is pending.
    std::string hoverText(int index) const;
    // "%u", or "%u-%u" for a range.
    std::string indexText() const;

    // Told after the references changed (the brush follows) and after colours changed (redraw).
    std::function<void()> referencesChanged;
    std::function<void()> coloursChanged;
    // Before Exclude changes pixels: the brush preview comes off.
    std::function<void()> previewOff;

private:
    void startAction(Action action);
    void carryOut(int destination);
    void spreadTo(int destination);
    void setReferenceToCurrent();
    void setCurrentColour(uint32_t colour);
    void snapshot() { ring_.push(target_.colours()); }
    void notifyColours() const;

    PaletteTarget target_;
    int current_ = 0, first_ = 0, last_ = 0, pressed_ = 0;
    Mode mode_ = Mode::Rgb;
    Action action_ = Action::None;
    int sourceFirst_ = 0, sourceLast_ = 0;
    std::array<uint32_t, 256> clipboard_{};
    PaletteUndoRing ring_;
    bool lastLeft_ = true;
};

}  // namespace pixmara
