/*
 * Keeps the Resize/Crop controls as text and applies the rules between them. Typing a side may
 * rewrite the other side, toggling the aspect box re-applies that rule, and an anchor click writes
 * crop offsets. Every number is read through number(), so unreadable text is skipped by the rules
 * and replaced by the previous values in settings().
 */
#include "process/ResizeCropDialog.h"

#include <charconv>
#include <optional>

namespace pixmara {

namespace {

// The whole text must be an int. A leading '+' is skipped because from_chars rejects it. Empty
// text, trailing characters or an out-of-range value give nullopt: "+12" gives 12, and "12px"
// gives nullopt.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

}  // namespace

ResizeCropDialog::ResizeCropDialog(const ResizeSettings& s, int frameWidth, int frameHeight, FilterWording filterWording)
    : oldWidth(frameWidth), oldHeight(frameHeight), wording(filterWording), type(s.type),
      width(std::to_string(s.sizeX)), height(std::to_string(s.sizeY)), percentage(std::to_string(s.percentage)),
      offsetX(std::to_string(s.offsetX)), offsetY(std::to_string(s.offsetY)), resizeImage(s.resizeImage),
      aspectRatio(s.aspectRatio), filter(s.filter) {}

std::string ResizeCropDialog::oldSizeText() const {
    return std::to_string(oldWidth) + " x " + std::to_string(oldHeight);
}

std::string ResizeCropDialog::standardText() const {
    return wording == FilterWording::IfTrueColour ? "Use Standard Filter if True Colour (recommended)"
                                                  : "Use Standard Filter (recommended)";
}

std::string ResizeCropDialog::alternativeText() const {
    return wording == FilterWording::IfTrueColour ? "Use Alternative Filter if True Colour" : "Use Alternative Filter";
}

void ResizeCropDialog::followWidth() {
    const auto w = number(width);
    // Computed in double, then truncated: with an old size of 640 x 480, a width of 333 gives 333
    // / 640 * 480 = 249.75, so the height becomes "249". Nothing changes when the aspect box is
    // off or the width is unreadable.
    if (aspectRatio && w && oldWidth > 0) height = std::to_string(int(double(*w) / oldWidth * oldHeight));
}

void ResizeCropDialog::followHeight() {
    const auto h = number(height);
    if (aspectRatio && h && oldHeight > 0) width = std::to_string(int(double(*h) / oldHeight * oldWidth));
}

void ResizeCropDialog::widthTyped(const std::string& text) {
    width = text;
    aspectEnabled = true;
    lastEdited = Edited::Width;
    followWidth();
}

void ResizeCropDialog::heightTyped(const std::string& text) {
    height = text;
    aspectEnabled = true;
    lastEdited = Edited::Height;
    followHeight();
}

void ResizeCropDialog::aspectToggled(bool on) {
    aspectRatio = on;
    // Switching off changes nothing, since the follow functions check aspectRatio. Switching on
    // before either side was typed changes nothing either.
    if (lastEdited == Edited::Width) followWidth();
    else if (lastEdited == Edited::Height) followHeight();
}

void ResizeCropDialog::anchorClicked(CropAnchor anchor) {
    int w = number(width).value_or(oldWidth), h = number(height).value_or(oldHeight);
    if (type == ResizeSettings::Percentage) {
        const int p = number(percentage).value_or(100);
        // In percentage mode the crop size is computed in double: 50 % of 640 is int(32000 * 0.01)
        // = 320. An unreadable percentage counts as 100, the old size, which puts every anchor at
        // offset 0.
        w = int(p * oldWidth * 0.01);
        h = int(p * oldHeight * 0.01);
    }
    const CropOffset offset = anchorOffset(anchor, oldWidth, oldHeight, w, h);
    offsetX = std::to_string(offset.x);
    offsetY = std::to_string(offset.y);
}

ResizeSettings ResizeCropDialog::settings(const ResizeSettings& previous) const {
    // Copying previous supplies the fallback for each unreadable edit: an emptied width keeps
    // previous.sizeX.
    ResizeSettings s = previous;
    s.type = type;
    s.sizeX = number(width).value_or(previous.sizeX);
    s.sizeY = number(height).value_or(previous.sizeY);
    s.percentage = number(percentage).value_or(previous.percentage);
    s.offsetX = number(offsetX).value_or(previous.offsetX);
    s.offsetY = number(offsetY).value_or(previous.offsetY);
    s.resizeImage = resizeImage;
    s.aspectRatio = aspectRatio;
    s.filter = filter;
    return s;
}

}  // namespace pixmara
