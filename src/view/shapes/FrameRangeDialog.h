#pragma once
// The frame range dialog shared by the whole-image commands (Clear,
// colour-depth change, resize, rotate, flips): current frame only, a range
// of frames or all frames. The caller sets the title, the frame count and
// whether the document is a batch; askFrameRange() runs it and asks the
// "no UNDO" question before a range is accepted.

#include <optional>
#include <string>

#include "platform/Prompter.h"

namespace pixmara {

struct FrameRangeDialog : platform::HumbleDialog {
    enum Mode { CurrentFrame = 0, Range = 1, AllFrames = 2 };
    static constexpr int kFieldLength = 4;  // characters in each frame field

    std::string title;  // the window title the caller chooses ("Clear", "Resize", ...)
    int frameCount = 1;
    bool batch = false;  // batch documents say "images" instead of "frames"
    int mode = CurrentFrame;
    std::string first = "1";  // edit 1003
    std::string last;         // edit 1004; the frame count when the dialog opens

    FrameRangeDialog(std::string titleText, int frames, bool isBatch);

    // The texts of the three radio buttons 1048, 1049 and 1050.
    std::string currentText() const;
    std::string rangeText() const;
    std::string allText() const;
    // The range fields, their spinners and the "to" label are enabled only in Range mode.
    bool rangeFieldsEnabled() const { return mode == Range; }

    // The rule applied to a frame field while the user types: a value above
    // the frame count becomes the frame count, a value of 0 or less "1".
    // Returns the replacement text, or nothing when the text may stay (also
    // an empty field, so that the user can type a new number).
    std::optional<std::string> limitWhileTyping(const std::string& text) const;

    const char* dialogName() const override { return "Frame Range"; }
};

// A chosen range: 0-based first and last frame, first <= last.
struct FrameRange {
    int first = 0, last = 0;
};

// What the dialog decided: cancelled (no value), the current frame only
// (currentOnly), or a range that the user confirmed may not be undone.
struct FrameRangeChoice {
    bool currentOnly = true;
    FrameRange range;  // for a range or all frames
};

// Shows the dialog; on OK in Range or All mode asks "Are you sure? (no UNDO
// available for this many frames!)" (caption "Confirmation Required"); No
// shows the dialog again as the user left it. A reversed range is swapped;
// values outside 1..frame count are brought inside it.
std::optional<FrameRangeChoice> askFrameRange(platform::Prompter& prompter, FrameRangeDialog& dialog);

}  // namespace pixmara
