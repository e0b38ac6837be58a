/*
 * Keeps the animation editor strip's state without a window: which frame the first of the eight
 * cells shows, how scroll positions map to frames, which cell is current, clicks that may swap two
 * frames, and the "Play at" rate text. The strip itself stores only the first visible frame and
 * the swap flag. It reads the frame count, current frame and playing state from the document on
 * every call. Scrolling, clicks and rate edits do nothing while the document plays.
 */
#include "anim/AnimationStrip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
// A scroll bar counts to 32000; longer sequences step through it scaled.
constexpr int kLongestUnscaled = 32001;
constexpr double kScalePerFrame = 0.00003125;  // 1 / 32000
}  // namespace

StripScroll StripScroll::forFrames(int frameCount) {
    StripScroll s;
    if (frameCount <= kLongestUnscaled) {
        // A document with no frames still gets maximum 0, not -1.
        s.maximum = std::max(0, frameCount - 1);
        s.scale = 1.0;
    } else {
        s.maximum = kLongestUnscaled - 1;
        // For 64001 frames: maximum 32000, scale 64000/32000 = 2.0 and span 64000, so position
        // 32000 maps to 32000*64000/32000 = 64000, the last frame.
        s.scale = double(frameCount - 1) * kScalePerFrame;
        s.span = frameCount - 1;
    }
    return s;
}

// The 64-bit product is taken before the division, so truncation happens once and nothing
// overflows.
int StripScroll::frameAt(int position) const {
    if (span == 0) return position;
    return int(int64_t(position) * span / (kLongestUnscaled - 1));
}

// This is the inverse of frameAt, rounded down. With span 64000, frame 3 gives position
// 3*32000/64000 = 1, which maps back to frame 2, so a round trip may land one frame early.
int StripScroll::positionOf(int frame) const {
    if (span == 0) return frame;
    return int(int64_t(frame) * (kLongestUnscaled - 1) / span);
}

void AnimationStrip::placeForOpening() { first_ = std::max(0, doc_.currentFrame - 3); }

void AnimationStrip::scrollTo(int position) {
    if (doc_.playback.playing) return;
    const StripScroll s = scroll();
    position = std::clamp(position, 0, s.maximum);
    // Both the position and the frame it maps to are clamped, so a drag past either end stops at
    // the first or last frame.
    first_ = std::clamp(s.frameAt(position), 0, std::max(0, doc_.frameCount - 1));
}

void AnimationStrip::scrollBy(int steps) { scrollTo(scrollPosition() + steps); }

// The strip moves only as far as needed. With first 0 and current 10, first becomes 10 - 7 = 3,
// which puts frame 10 in the last cell.
void AnimationStrip::keepCurrentVisible() {
    const int current = doc_.currentFrame;
    int& first = first_;
    first = std::clamp(first, 0, std::max(0, doc_.frameCount - 1));
    if (current < first) first = current;
    else if (current > first + kCells - 1) first = current - (kCells - 1);
}

std::optional<int> AnimationStrip::frameInCell(int cell) const {
    if (cell < 0 || cell >= kCells) return std::nullopt;
    const int frame = first() + cell;
    // A frame must lie below both frameCount and the size of frames, so a cell never indexes past
    // the vector.
    if (frame < 0 || frame >= doc_.frameCount || frame >= int(doc_.frames.size())) return std::nullopt;
    return frame;
}

std::string AnimationStrip::cellLabel(int cell) const { return "#" + std::to_string(first() + cell + 1); }

std::optional<int> AnimationStrip::currentCell() const {
    const int cell = doc_.currentFrame - first();
    if (cell < 0 || cell >= kCells) return std::nullopt;
    return cell;
}

bool AnimationStrip::click(int cell) {
    if (doc_.playback.playing) return false;
    const std::optional<int> frame = frameInCell(cell);
    if (!frame) return false;
    const int current = doc_.currentFrame;
    if (swap_) {
        swap_ = false;
        // Any click in swap mode ends the mode. Clicking the current frame swaps nothing and
        // leaves the document unmodified.
        if (current != *frame && current >= 0 && current < int(doc_.frames.size())) {
            std::swap(doc_.frames[size_t(current)], doc_.frames[size_t(*frame)]);
            doc_.renumberFrames();
            // The sequence changed: closing must ask to save it.
            doc_.setModified(true);
        }
    }
    doc_.currentFrame = *frame;
    return true;
}

std::optional<std::string> applyRateText(CAnimDoc& doc, const std::string& text, SettingsStore& settings) {
    if (doc.playback.playing) return std::nullopt;
    // The standard text-to-number reading: leading blanks, a sign, the
    // longest number prefix; no number reads as 0.
    size_t i = text.find_first_not_of(" \t");
    double value = 0.0;
    bool negative = false;
    std::optional<std::string> shown;
    if (i != std::string::npos) {
        // from_chars takes no leading '+', so the sign is read by hand first.
        if (text[i] == '+' || text[i] == '-') {
            negative = text[i] == '-';
            ++i;
        }
        const auto res = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (res.ec != std::errc() || !std::isfinite(value)) value = 0.0;
        // Only a negative number read as above zero changes the shown text, to everything after
        // the sign: "-12.5" shows "12.5", while "-0" and "-abc" keep their text.
        if (negative && value > 0.0) shown = text.substr(i);
    }
    const float rate = float(std::fabs(value));
    doc.playback.framesPerSecond = std::isfinite(rate) ? rate : 0.0f;
    char stored[64];
    // The setting holds the rate printed with six decimals, so 12.5 is stored as "12.500000".
    std::snprintf(stored, sizeof stored, "%f", double(doc.playback.framesPerSecond));
    settings.putString("Animation Controls", "Frames Per Second", stored);
    doc.setModified(true);
    return shown;
}

std::string rateText(float framesPerSecond) {
    char text[64];
    // The output is at least three characters with one decimal: 5 shows "5.0" and 12.5 shows
    // "12.5".
    std::snprintf(text, sizeof text, "%3.1f", double(framesPerSecond));
    return text;
}

}  // namespace pixmara
