/*
 * Implements the frame range dialog's button texts, the limit on its frame fields while typing,
 * and the loop that runs it. askFrameRange shows the dialog through the prompter and returns
 * nothing on cancel, or a current-only choice for any mode other than Range or AllFrames. For
 * Range and AllFrames it asks for confirmation and reopens the dialog on any answer but Yes. The
 * typing limit and the final range both read field text through the local textToNumber, so a field
 * the user leaves half-typed still yields a number.
 */
#include "view/shapes/FrameRangeDialog.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pixmara {

namespace {

// Standard text-to-integer conversion: leading blanks, a sign, digits.
long long textToNumber(const std::string& text) {
    // Parsing stops at the first character that is not a digit, so "12abc" gives 12 and text with
    // no digits gives 0.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // The break also keeps v*10 far from overflowing on long digit strings: "99999999999"
        // stops after ten digits at 9999999999.
        if (v > 1000000000LL) break;  // far beyond any frame count
    }
    return negative ? -v : v;
}

}  // namespace

FrameRangeDialog::FrameRangeDialog(std::string titleText, int frames, bool isBatch)
    : title(std::move(titleText)), frameCount(std::max(frames, 1)), batch(isBatch), last(std::to_string(frameCount)) {}

std::string FrameRangeDialog::currentText() const { return batch ? "Current image only" : "Current frame only"; }
std::string FrameRangeDialog::rangeText() const { return batch ? "Range of images:" : "Range of frames:"; }
std::string FrameRangeDialog::allText() const { return batch ? "All images" : "All frames"; }

std::optional<std::string> FrameRangeDialog::limitWhileTyping(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    const long long v = textToNumber(text);
    // With 12 frames, "40" becomes "12", while "0", "-3" and "abc" (parsed as 0) become "1".
    if (v > frameCount) return std::to_string(frameCount);
    if (v <= 0) return std::string("1");
    return std::nullopt;
}

std::optional<FrameRangeChoice> askFrameRange(platform::Prompter& prompter, FrameRangeDialog& dialog) {
    for (;;) {
        if (!prompter.run(dialog)) return std::nullopt;
        if (dialog.mode != FrameRangeDialog::Range && dialog.mode != FrameRangeDialog::AllFrames)
            return FrameRangeChoice{};
        const auto answer = prompter.ask("Confirmation Required", "Are you sure? (no UNDO available for this many frames!)",
                                         platform::Buttons::YesNo, platform::Icon::Question);
        // The loop shows the dialog again with the mode and fields as the user left them.
        if (answer != platform::Answer::Yes) continue;  // the dialog stays open
        FrameRangeChoice choice;
        choice.currentOnly = false;
        if (dialog.mode == FrameRangeDialog::AllFrames) {
            // All frames ignores both fields and covers 0-based 0..frameCount-1.
            choice.range = {0, dialog.frameCount - 1};
            return choice;
        }
        auto inside = [&](const std::string& text) {
            // The fields are clamped again here because typing may leave text the limit allows,
            // such as an empty field, which parses as 0 and becomes 1.
            return int(std::clamp<long long>(textToNumber(text), 1, dialog.frameCount));
        };
        int first = inside(dialog.first), last = inside(dialog.last);
        if (last < first) std::swap(first, last);
        // Fields "9" and "3" with 12 frames are swapped to 3..9 and stored 0-based as 2..8.
        choice.range = {first - 1, last - 1};
        return choice;
    }
}

}  // namespace pixmara
