/*
 * Holds the Resize Brush dialog's field texts and loads and saves them in one settings section.
 * While the aspect-ratio box is on, it keeps width and height in proportion. It turns the fields
 * into a new size, either a percentage of the old size or the typed width and height.
 */
#include "brush/ResizeBrushDialog.h"

#include <charconv>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
const char* kSection = "Resize Brush";

// Accepts a plain decimal with an optional leading +, parsed to the end of the text. Negatives,
// NaN and values over 1e9 are refused, so "+50" gives 50 and "50px" gives nothing.
std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end || !(value >= 0) || value > 1e9) return std::nullopt;
    return value;
}
}  // namespace

void ResizeBrushDialog::load(SettingsStore& s) {
    type = s.getInt(kSection, "Resize Type", 0) == 1 ? Percentage : Size;
    width = std::to_string(s.getInt(kSection, "Size X", 50));
    height = std::to_string(s.getInt(kSection, "Size Y", 50));
    percentage = std::to_string(s.getInt(kSection, "Percentage", 100));
    aspectRatio = s.getInt(kSection, "Aspect Ratio", 1) != 0;
}

void ResizeBrushDialog::store(SettingsStore& s) const {
    s.putInt(kSection, "Resize Type", type);
    // An unparsable field leaves its stored value as it was; a fractional one is truncated, so
    // 50.9 stores 50.
    if (auto w = number(width)) s.putInt(kSection, "Size X", int(*w));
    if (auto h = number(height)) s.putInt(kSection, "Size Y", int(*h));
    if (auto p = number(percentage)) s.putInt(kSection, "Percentage", int(*p));
    s.putInt(kSection, "Aspect Ratio", aspectRatio ? 1 : 0);
}

std::string ResizeBrushDialog::oldSizeText() const {
    return std::to_string(oldWidth) + " x " + std::to_string(oldHeight);
}

void ResizeBrushDialog::followWidth() {
    const auto w = number(width);
    // With an old size of 40 x 20, typing 60 sets the height to 60 / 40 x 20 = 30, truncated to a
    // whole number.
    if (aspectRatio && w && oldWidth > 0) height = std::to_string(int(*w / oldWidth * oldHeight));
}

void ResizeBrushDialog::followHeight() {
    const auto h = number(height);
    if (aspectRatio && h && oldHeight > 0) width = std::to_string(int(*h / oldHeight * oldWidth));
}

void ResizeBrushDialog::widthTyped(const std::string& text) {
    width = text;
    lastEdited = Edited::Width;
    followWidth();
}

void ResizeBrushDialog::heightTyped(const std::string& text) {
    height = text;
    lastEdited = Edited::Height;
    followHeight();
}

void ResizeBrushDialog::aspectToggled(bool on) {
    aspectRatio = on;
    if (!on) return;
    // Turning the link on re-derives the other field from whichever of width or height was typed
    // last.
    if (lastEdited == Edited::Width) followWidth();
    else if (lastEdited == Edited::Height) followHeight();
}

std::optional<ResizeBrushDialog::NewSize> ResizeBrushDialog::newSize() const {
    if (type == Percentage) {
        const auto p = number(percentage);
        if (!p) return std::nullopt;
        // Exact: 100 gives the old size.
        return NewSize{oldWidth * *p / 100.0, oldHeight * *p / 100.0};
    }
    const auto w = number(width), h = number(height);
    if (!w || !h) return std::nullopt;
    return NewSize{*w, *h};
}

}  // namespace pixmara
