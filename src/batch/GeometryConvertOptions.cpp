// The converter's geometry options: --resize, --filter, --crop, --rotate
// and --flip, over every frame of each loaded document.

#include <charconv>
#include <regex>

#include "batch/ConvertOptions.h"
#include "image/CAnimDoc.h"
#include "layers/CompiledImage.h"
#include "process/GeometryCrop.h"
#include "process/GeometryTurn.h"
#include "process/ResizeFrame.h"

namespace pixmara::batch {

namespace {

// Accepts an optional leading '+' and then a number that ends the text. from_chars reads a '-'
// itself, so "-50" passes where the range allows it. "+" alone, "12a", an overflowing value or one
// out of range gives nullopt.
std::optional<int> parseNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end || begin == end || value < low || value > high) return std::nullopt;
    return value;
}

// The largest width and height accepted by --resize and --crop.
constexpr int kMaxSide = 65535;

// Runs an operation on every frame; the first failure stops the document.
ConvertStep everyFrame(std::function<bool(CAnimDoc&, AnimFrame&)> operation, std::string failure) {
    // Each frame that succeeds has its compiled image invalidated. At the first failure the later
    // frames are left untouched, the earlier ones keep the change, and context.error gets the
    // failure text.
    return [operation = std::move(operation), failure = std::move(failure)](CAnimDoc& doc, ConvertContext& context) {
        for (auto& frame : doc.frames) {
            if (!operation(doc, *frame)) {
                context.error = failure;
                return false;
            }
            invalidateCompiledImage(*frame);
        }
        return true;
    };
}

// "50%" asks for a percentage and "640x480" for a pixel size. regex_match must cover the whole
// value, so "50" and "640x" are rejected.
std::optional<ConvertStep> resizeStep(const std::string& value, const ConvertSettings& settings, std::string& error) {
    ResizeSettings s;
    s.resizeImage = true;
    static const std::regex size(R"((\d+)x(\d+))"), percent(R"((\d+)%)");
    std::smatch m;
    if (std::regex_match(value, m, percent)) {
        // "0%" or "99999%" matches the pattern but fails this range.
        const auto p = parseNumber(m[1], 1, 9999);
        if (!p) {
            error = "the percentage must be 1 to 9999";
            return std::nullopt;
        }
        s.type = ResizeSettings::Percentage;
        s.percentage = *p;
    } else if (std::regex_match(value, m, size)) {
        const auto w = parseNumber(m[1], 1, kMaxSide), h = parseNumber(m[2], 1, kMaxSide);
        if (!w || !h) {
            error = "width and height must be 1 to 65535";
            return std::nullopt;
        }
        s.type = ResizeSettings::Pixels;
        s.sizeX = *w;
        s.sizeY = *h;
    } else {
        error = "expected WIDTHxHEIGHT or PERCENT% (for example 640x480 or 50%)";
        return std::nullopt;
    }
    // The step keeps its own copy of s, so the filter is the one in settings when the step is
    // made.
    if (settings.filter == "none") s.filter = ResampleFilter::None;
    else if (settings.filter == "alternative") s.filter = ResampleFilter::Alternative;
    else s.filter = ResampleFilter::Standard;
    return everyFrame(
        [s](CAnimDoc& doc, AnimFrame& frame) {
            // The background index is passed along with its colour from the true-colour table, for
            // the pixels that resizing adds.
            return resizeFrame(frame, s, doc.background, doc.trueColourTable[doc.background]);
        },
        "the picture cannot be resized to " + value);
}

bool setFilter(const std::string& value, ConvertSettings& settings, std::string& error) {
    if (value != "none" && value != "standard" && value != "alternative") {
        error = "expected none, standard or alternative";
        return false;
    }
    settings.filter = value;
    return true;
}

std::optional<ConvertStep> cropStep(const std::string& value, const ConvertSettings&, std::string& error) {
    // Offsets are optional, but when given both need a sign, as in "300x300+10-20".
    static const std::regex geometry(R"((\d+)x(\d+)(?:([+-]\d+)([+-]\d+))?)");
    std::smatch m;
    // x and y start at 0, so a crop without offsets passes the check below; w and h stay empty
    // when the pattern does not match.
    std::optional<int> w, h, x = 0, y = 0;
    if (std::regex_match(value, m, geometry)) {
        w = parseNumber(m[1], 1, kMaxSide);
        h = parseNumber(m[2], 1, kMaxSide);
        if (m[3].matched) {
            x = parseNumber(m[3], -999999, 999999);
            y = parseNumber(m[4], -999999, 999999);
        }
    }
    if (!w || !h || !x || !y) {
        error = "expected WIDTHxHEIGHT+X+Y (offsets may be negative: 300x300-50-50)";
        return std::nullopt;
    }
    return everyFrame(
        [w = *w, h = *h, x = *x, y = *y](CAnimDoc& doc, AnimFrame& frame) {
            return cropFrame(frame, x, y, w, h, doc.background, doc.trueColourTable[doc.background]);
        },
        "the picture cannot be cropped to " + value);
}

// --rotate takes no value, and every argument is ignored.
std::optional<ConvertStep> rotateStep(const std::string&, const ConvertSettings&, std::string&) {
    return everyFrame([](CAnimDoc&, AnimFrame& frame) { return rotateFrameClockwise(frame); },
                      "the picture cannot be rotated");
}

std::optional<ConvertStep> flipStep(const std::string& value, const ConvertSettings&, std::string& error) {
    if (value != "h" && value != "v") {
        error = "expected h or v";
        return std::nullopt;
    }
    // Only exactly "h" or "v" is accepted; "H" is rejected.
    const bool horizontal = value == "h";
    // The whole picture turns over: main image, layers and alpha channel.
    return everyFrame(
        [horizontal](CAnimDoc&, AnimFrame& frame) {
            auto flip = horizontal ? flipImageHorizontally : flipImageVertically;
            flip(frame.image);
            for (auto& layer : frame.layers) flip(layer.image);
            if (frame.alpha) flip(*frame.alpha);
            // A flip cannot fail, so the empty failure text below is never shown.
            return true;
        },
        "");
}

}  // namespace

// --filter only changes the settings and makes no step. Each of the other options makes a step,
// and --rotate takes no argument.
void appendGeometryOptions(std::vector<ConvertOption>& options) {
    options.push_back({"--resize", "WxH|P%",
                       "scale to WIDTHxHEIGHT pixels or to PERCENT% of each frame's size\n"
                       "(with the --filter; palette pictures keep their palette)",
                       nullptr, resizeStep});
    options.push_back({"--filter", "NAME",
                       "resampling of --resize: none (nearest pixel), standard (bilinear,\n"
                       "averaging when shrinking; the default) or alternative (cubic B-spline)",
                       setFilter, nullptr});
    options.push_back({"--crop", "WxH+X+Y",
                       "cut a WIDTHxHEIGHT rectangle starting at X,Y; negative offsets and sizes\n"
                       "beyond the picture pad with the background colour",
                       nullptr, cropStep});
    options.push_back({"--rotate", nullptr, "turn 90 degrees clockwise", nullptr, rotateStep});
    options.push_back({"--flip", "h|v", "mirror horizontally (h) or vertically (v)", nullptr, flipStep});
}

}  // namespace pixmara::batch
