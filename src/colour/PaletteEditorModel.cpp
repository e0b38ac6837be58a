/*
 * Holds the palette editor's state and turns its clicks, drags and slider edits into colour
 * changes on the PaletteTarget. A press on a cell either makes it current and pushes a snapshot of
 * all colours onto the undo ring, or, while Copy, Swap or Spread is pending, takes the cell as
 * that action's destination. startAction copies the whole palette into clipboard_ and remembers
 * the selected range, and carryOut later reads from that copy. Colour changes are reported through
 * coloursChanged and reference changes through referencesChanged; Exclude alone goes to the
 * document's undo instead of the ring.
 */
#include "colour/PaletteEditorModel.h"

#include <algorithm>
#include <cmath>

#include "colour/PaletteColourSpace.h"
#include "colour/PaletteRemap.h"
#include "image/AnimFrame.h"
#include "image/CAnimDoc.h"
#include "image/Undo.h"
#include "platform/Prompter.h"

namespace pixmara {

void PaletteEditorModel::open(CAnimDoc* doc, AnimFrame* frame) {
    target_ = {doc, frame};
    // Without a document every index starts at 0; the clipboard and the source range are left as
    // they were.
    current_ = first_ = last_ = pressed_ = doc ? doc->foreground : 0;
    mode_ = Mode::Rgb;
    action_ = Action::None;
    ring_.clear();
    lastLeft_ = true;
}

void PaletteEditorModel::follow(CAnimDoc* doc, AnimFrame* frame) {
    // A new document reopens the editor but keeps the RGB/HSV mode; the same document only takes
    // the new frame.
    if (doc != target_.doc) {
        const Mode mode = mode_;
        open(doc, frame);
        mode_ = mode;
        return;
    }
    target_.frame = frame;
}

void PaletteEditorModel::notifyColours() const {
    if (coloursChanged) coloursChanged();
}

void PaletteEditorModel::setReferenceToCurrent() {
    if (!target_.doc) return;
    // The button of the last cell press decides which reference moves: left sets the foreground,
    // right the background.
    if (lastLeft_) setForegroundReference(*target_.doc, current_);
    else setBackgroundReference(*target_.doc, current_);
    if (referencesChanged) referencesChanged();
}

void PaletteEditorModel::pressCell(int index, bool left) {
    if (!target_.valid() || index < 0 || index >= validCount()) return;
    current_ = first_ = last_ = pressed_ = index;
    lastLeft_ = left;
    // A pending action takes the cell as its destination and pushes its own snapshot; otherwise
    // the snapshot is pushed here, before any edit, so one undo returns to the colours as they
    // were at the press.
    if (action_ != Action::None) carryOut(index);
    else snapshot();
    setReferenceToCurrent();
}

void PaletteEditorModel::dragToCell(int index) {
    if (!target_.valid() || index < 0 || index >= validCount()) return;
    // The range runs from the pressed cell to the cell under the cursor in either direction:
    // pressed 20 and dragged to 12 gives 12..20, and the current entry stays the pressed one.
    first_ = std::min(pressed_, index);
    last_ = std::max(pressed_, index);
}

void PaletteEditorModel::selectCurrent(int index) {
    if (!target_.valid() || index < 0 || index >= validCount()) return;
    current_ = first_ = last_ = pressed_ = index;
}

// Maps the strip's x to a hue: x = 11 gives 0, x = 186 gives trunc(175 × 360 / 351) = 179, and x =
// 362 gives 360.
int PaletteEditorModel::hueStripDrawnHue(int x) { return int(std::trunc((x - 11) * 360.0 / 351)); }

void PaletteEditorModel::pressHueStrip(int x) {
    if (!target_.valid()) return;
    // Only the press pushes a snapshot, so one undo after a whole drag restores the colour from
    // before the press.
    snapshot();
    dragHueStrip(x);
}

void PaletteEditorModel::dragHueStrip(int x) {
    if (!target_.valid()) return;
    // Here the hue is x − 10 clamped to 0..359: x = 10 gives 0, and any x from 369 on gives 359.
    // The references are not touched.
    setCurrentColour(hsvToRgb({double(std::clamp(x - 10, 0, 359)), 100, 100}));
}

void PaletteEditorModel::setCurrentColour(uint32_t colour) {
    // No validity check here; both callers test the target first.
    target_.setColour(current_, colour);
    notifyColours();
}

std::array<int, 3> PaletteEditorModel::channelValues() const {
    if (!target_.valid()) return {0, 0, 0};
    const uint32_t c = target_.colour(current_);
    // Red sits in the low byte: 0x00102030 gives R 0x30, G 0x20, B 0x10. HSV values are truncated
    // by int().
    if (mode_ == Mode::Rgb) return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
    const HsvColour hsv = rgbToHsv(c);
    return {int(hsv.h), int(hsv.s), int(hsv.v)};
}

std::array<int, 3> PaletteEditorModel::channelMaxima() const {
    return mode_ == Mode::Rgb ? std::array<int, 3>{255, 255, 255} : std::array<int, 3>{359, 100, 100};
}

std::array<const char*, 3> PaletteEditorModel::channelLabels() const {
    return mode_ == Mode::Rgb ? std::array<const char*, 3>{"R", "G", "B"} : std::array<const char*, 3>{"H", "S", "V"};
}

int PaletteEditorModel::clampTyped(int channel, int value) const {
    // The channel number is clamped too, so an out-of-range channel takes the nearest channel's
    // maximum: in HSV, channel 5 with 150 gives 100.
    return std::clamp(value, 0, channelMaxima()[size_t(std::clamp(channel, 0, 2))]);
}

void PaletteEditorModel::setChannel(int channel, int value) {
    if (!target_.valid() || channel < 0 || channel > 2) return;
    value = clampTyped(channel, value);
    uint32_t c = target_.colour(current_);
    if (mode_ == Mode::Rgb) {
        const int shift = channel * 8;
        // Only the channel's byte is replaced: channel 1 set to 0xAA turns 0x00102030 into
        // 0x0010AA30.
        c = (c & ~(uint32_t(0xFF) << shift)) | (uint32_t(value) << shift);
    } else {
        // In HSV the whole colour goes through rgbToHsv and back, so the other two channels pass
        // through the truncating conversions as well.
        HsvColour hsv = rgbToHsv(c);
        (channel == 0 ? hsv.h : channel == 1 ? hsv.s : hsv.v) = value;
        c = hsvToRgb(hsv);
    }
    // Slider edits push no snapshot onto the ring.
    target_.setColour(current_, c);
    setReferenceToCurrent();
    notifyColours();
}

void PaletteEditorModel::startAction(Action action) {
    // The whole palette is copied, so a carried-out action reads its source colours as they were
    // when the button was pressed, even where source and destination overlap.
    clipboard_ = target_.colours();
    sourceFirst_ = first_;
    sourceLast_ = last_;
    action_ = action;
}

void PaletteEditorModel::copy() {
    if (target_.valid()) startAction(Action::Copy);
}

void PaletteEditorModel::swap() {
    if (target_.valid()) startAction(Action::Swap);
}

void PaletteEditorModel::spread() {
    if (!target_.valid()) return;
    startAction(Action::Spread);
    // A range of more than one entry is spread at once from its first to its last entry; a single
    // entry leaves Spread pending until a cell press gives the far end.
    if (last_ > first_) carryOut(last_);
}

void PaletteEditorModel::carryOut(int d) {
    const Action action = action_;
    // The action is cleared before the work so it is carried out only once, and the snapshot lets
    // the ring undo the whole action.
    action_ = Action::None;
    snapshot();
    const int first = sourceFirst_, last = sourceLast_;
    switch (action) {
    case Action::Copy:
        // Entries past 255 are dropped: source 10..12 copied to 254 fills 254 and 255 only.
        for (int c = first; c <= last && d + c - first <= 255; ++c) target_.setColour(d + c - first, clipboard_[size_t(c)]);
        break;
    case Action::Swap:
        for (int c = first; c <= last && d + c - first <= 255; ++c) {
            const int other = d + c - first;
            // Both sides of each pair are read from the clipboard, so writing one entry does not
            // change what its partner receives.
            target_.setColour(c, clipboard_[size_t(other)]);
            target_.setColour(other, clipboard_[size_t(c)]);
        }
        break;
    case Action::Spread:
        spreadTo(d);
        break;
    case Action::None:
        break;
    }
    // Called even when no action was pending.
    notifyColours();
}

void PaletteEditorModel::spreadTo(int d) {
    const int first = sourceFirst_;
    const int n = std::abs(d - first);
    if (n == 0) return;
    // The start is the live colour of the first source entry; the end is the clipboard colour at
    // the destination.
    const uint32_t start = target_.colour(first), end = clipboard_[size_t(d)];
    double value[3], step[3];
    for (int k = 0; k < 3; ++k) {
        value[k] = double((start >> (8 * k)) & 0xFF);
        step[k] = (double((end >> (8 * k)) & 0xFF) - value[k]) / n;
    }
    const int direction = d > first ? 1 : -1;
    // Only the entries strictly between the two ends are written, each channel truncated: red 0 at
    // 0 to red 100 at 4 gives n = 4, step 25 and red 25, 50, 75 at 1, 2 and 3. direction lets the
    // destination lie below the source.
    for (int i = 1; i < n; ++i) {
        uint32_t c = 0;
        for (int k = 0; k < 3; ++k) {
            value[k] += step[k];
            c |= uint32_t(std::clamp(int(value[k]), 0, 255)) << (8 * k);
        }
        target_.setColour(first + i * direction, c);
    }
}

void PaletteEditorModel::exclude(platform::Prompter& prompter) {
    if (!excludeEnabled()) return;
    // The advice is shown before the change because this edit goes to the document's undo, not the
    // editor's ring.
    prompter.message("Advice",
                     "This will alter the image by excluding the selected colours in the palette.\n"
                     "Therefore to undo, use 'Undo' on the main tool window.",
                     platform::Icon::Information);
    if (previewOff) previewOff();
    recordUndoStep(*target_.doc, target_.frame);
    int first = first_, last = last_;
    // A first index above 255 falls back to the current entry alone.
    if (first > 255) first = last = current_;
    excludePaletteRange(target_.image(), first, last, validCount());
    notifyColours();
}

void PaletteEditorModel::undo() {
    // While a Copy is pending, Undo only cancels it; a pending Swap or Spread stays pending and
    // the ring is undone.
    if (action_ == Action::Copy) {
        action_ = Action::None;
        return;
    }
    // ring_.undo reports whether a snapshot was restored, and only then are the colours announced.
    if (target_.valid() && ring_.undo(target_)) notifyColours();
}

void PaletteEditorModel::redo() {
    if (target_.valid() && ring_.redo(target_)) notifyColours();
}

std::string PaletteEditorModel::hoverText(int index) const {
    // A negative index means no cell is under the cursor, so there is no text.
    if (index < 0) return {};
    const std::string number = "(" + std::to_string(index) + ")";
    switch (action_) {
    case Action::Copy: return "COPY " + number;
    case Action::Swap: return "SWAP " + number;
    case Action::Spread: return "SPRD " + number;
    case Action::None: break;
    }
    return number;
}

std::string PaletteEditorModel::indexText() const {
    if (first_ != last_) return std::to_string(first_) + "-" + std::to_string(last_);
    return std::to_string(current_);
}

}  // namespace pixmara
