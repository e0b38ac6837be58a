/*
 * Maps between window and image pixels for an edit view and derives every placement change from
 * one Viewport: an origin (the window position of image pixel 0,0) and a zoom. Wheel, arrow keys,
 * scroll steps and zoomAround move the origin, clampAndCentre then pulls it back within the
 * window's bounds, and the rectangle functions convert through the same origin and zoom.
 * computeMagnify takes its zoom from clickZoom or a dragged rectangle and builds an origin that
 * centres the chosen point. Double-to-int conversions go through truncToInt, so extreme zooms
 * saturate instead of overflowing.
 */
#include "view/Viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "image/COXDIB.h"

namespace pixmara {

// NaN maps to 0 and values beyond the int range saturate, so 3e9 gives INT_MAX.
int truncToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = double(std::numeric_limits<int>::min());
    constexpr double hi = double(std::numeric_limits<int>::max());
    return int(std::clamp(std::trunc(value), lo, hi));
}

ImagePoint windowToImage(int px, int py, int originX, int originY, double zoom) {
    // A zero, negative or NaN zoom maps every window point to image point (0,0).
    if (!(zoom > 0)) return {};
    return {truncToInt((double(px) - originX) / zoom), truncToInt((double(py) - originY) / zoom)};
}

namespace {
// The steps run in order: the lower bound, then 0, then centring overrides both when the scaled
// image is smaller than the client; image 100 at zoom 2 in a 300 client centres at origin 50.
void clampAxis(int& origin, int imageSize, double zoom, int clientSize) {
    const double scaled = imageSize * zoom;
    const int lowest = truncToInt(clientSize - scaled);
    if (origin < lowest) origin = lowest;
    if (origin > 0) origin = 0;
    if (scaled < clientSize) origin = truncToInt((clientSize - scaled) / 2);
}

// First window pixel (relative to the origin) showing image pixel i: the
// window pixels p with i <= p / zoom < i + 1 start at ceil(i * zoom).
int scaledEdge(int i, double zoom) { return truncToInt(std::ceil(i * zoom)); }
}  // namespace

void Viewport::clampAndCentre(int imageWidth, int imageHeight, int clientWidth, int clientHeight) {
    clampAxis(originX, imageWidth, zoom, clientWidth);
    clampAxis(originY, imageHeight, zoom, clientHeight);
}

PixelRect Viewport::imageRectInWindow(int imageWidth, int imageHeight) const {
    return imageToWindowRect({0, 0, imageWidth, imageHeight});
}

// Each edge is mapped on its own through scaledEdge, so neighbouring image rectangles share window
// edges; at zoom 2.5, image x 1 starts 3 window pixels past the origin.
PixelRect Viewport::imageToWindowRect(const PixelRect& r) const {
    return {originX + scaledEdge(r.left, zoom), originY + scaledEdge(r.top, zoom),
            originX + scaledEdge(r.right, zoom), originY + scaledEdge(r.bottom, zoom)};
}

// Left and top use floor and right and bottom ceil, so a partly visible pixel is included: at zoom
// 4 and origin 0, window x 5..9 gives image columns 1..2.
PixelRect Viewport::visibleImageRect(const PixelRect& w, int imageWidth, int imageHeight) const {
    if (!(zoom > 0) || w.isEmpty()) return {};
    auto first = [&](int p, int origin) { return truncToInt(std::floor((double(p) - origin) / zoom)); };
    auto past = [&](int p, int origin) { return truncToInt(std::ceil((double(p) - origin) / zoom)); };
    PixelRect r{first(w.left, originX), first(w.top, originY), past(w.right, originX), past(w.bottom, originY)};
    r.left = std::clamp(r.left, 0, imageWidth);
    r.right = std::clamp(r.right, 0, imageWidth);
    r.top = std::clamp(r.top, 0, imageHeight);
    r.bottom = std::clamp(r.bottom, 0, imageHeight);
    if (r.isEmpty()) return {};
    return r;
}

void Viewport::wheel(int delta) {
    // Integer division truncates toward zero, so -130 counts as one notch and anything smaller
    // than 120 moves nothing; 15 image pixels become 15 * zoom window pixels.
    const int notches = delta / 120;
    originY += truncToInt(notches * 15 * zoom);
}

void Viewport::arrowKey(ArrowKey key, bool ctrl) {
    // The step is in window pixels, scaled so it stays 8 or 32 image pixels; at zoom 0.1 it
    // truncates to 0 or 3.
    const int step = truncToInt((ctrl ? 32 : 8) * zoom);
    switch (key) {
        case ArrowKey::Left: originX += step; break;
        case ArrowKey::Right: originX -= step; break;
        case ArrowKey::Up: originY += step; break;
        case ArrowKey::Down: originY -= step; break;
    }
}

void Viewport::scrollNotches(double notches, bool horizontal, int clientWidth, int clientHeight) {
    const int client = horizontal ? clientWidth : clientHeight;
    // In an 800-pixel client at zoom 2 a notch moves max(2, 100) = 100 window pixels.
    const double step = std::max(zoom, std::max(1, client) / 8.0);
    (horizontal ? originX : originY) += truncToInt(notches * step);
}

void Viewport::zoomAround(double newZoom, int px, int py) {
    if (!(zoom > 0) || !(newZoom > 0)) return;
    // The point's offset from the origin scales by newZoom / zoom: px 100, origin 0, zoom 1 to 2
    // gives origin -100, so image x 100 stays under window x 100.
    originX = truncToInt(px - (double(px) - originX) * newZoom / zoom);
    originY = truncToInt(py - (double(py) - originY) * newZoom / zoom);
    zoom = newZoom;
}

double fitZoom(int imageWidth, int imageHeight, int clientWidth, int clientHeight) {
    // Any non-positive size gives 1.0; 800 x 600 in a 400 x 400 client gives min(0.5, 0.667) =
    // 0.5.
    if (imageWidth <= 0 || imageHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return 1.0;
    return std::min(double(clientWidth) / imageWidth, double(clientHeight) / imageHeight);
}

double zoomLadderStep(double zoom, bool up) {
    static constexpr double kLadder[] = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3,
                                         1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
    // kSame stops a zoom already on a step from returning itself: from 1, up gives 2 and down 2/3;
    // from 5, up gives 6 and down 4. Past either end the last or first step is returned.
    constexpr double kSame = 1e-9;
    if (up) {
        for (double step : kLadder)
            if (step > zoom + kSame) return step;
        return kLadder[std::size(kLadder) - 1];
    }
    for (auto it = std::rbegin(kLadder); it != std::rend(kLadder); ++it)
        if (*it < zoom - kSame) return *it;
    return kLadder[0];
}

ScrollAxis scrollAxis(int imageSize, double zoom, int origin, int clientSize) {
    ScrollAxis axis;
    // Image 500 at zoom 2 in a 400 client gives maximum 600, and origin -250 gives value 250.
    const int scaled = truncToInt(imageSize * zoom);
    axis.page = std::max(1, clientSize);
    if (scaled <= clientSize) return axis;
    axis.needed = true;
    axis.maximum = scaled - clientSize;
    axis.value = std::clamp(-origin, 0, axis.maximum);
    return axis;
}

DrawMode Viewport::chooseDrawMode(int imageWidth, int imageHeight, int clientWidth, int clientHeight) {
    if (zoom <= 1.0) return DrawMode::Stretch;
    // Below 3x the stored timing is cleared; Partial is chosen when the image (in image pixels) is
    // at least the client size on both axes and the last full draw took over 100 ms, or the
    // magnified size exceeds 12000.
    if (zoom < 3.0) lastFullStretchMs = 0;
    const bool slow = imageWidth >= clientWidth && imageHeight >= clientHeight && lastFullStretchMs > 100;
    if (slow || imageWidth * zoom > 12000 || imageHeight * zoom > 12000) return DrawMode::Partial;
    return DrawMode::Full;
}

// Types 0..5 multiply (left) or divide (right) by their factor, type 6 by the fixed one, and other
// types step by 1 above zoom 1 and by 0.0125 at or below it.
double clickZoom(double zoom, bool left, int type, int fixed) {
    static constexpr double kFactors[] = {2, 3, 4, 8, 16, 32};
    double z = zoom;
    if (type >= 0 && type <= 5) {
        z = left ? zoom * kFactors[type] : zoom / kFactors[type];
    } else if (type == 6) {
        // The options dialog keeps the fixed factor within 2..500; a hand-edited
        // settings file must not divide by zero.
        const double f = std::clamp(fixed, 2, 500);
        z = left ? zoom * f : zoom / f;
    } else {
        if (left) {
            z = zoom >= 1.0 ? zoom + 1.0 : zoom + 0.0125;
        } else if (zoom > 1.0) {
            z = zoom - 1.0;
        } else if (zoom > 0.0125) {
            z = zoom - 0.0125;
        } else if (zoom >= 0.0) {
            // A negative zoom, the unzoom request, passes through every branch unchanged.
            z = 0.000001;
        }
    }
    // Results above 1 lose their fraction: 1.5 tripled gives 4.5, kept as 4.
    if (z > 1.0) z = std::trunc(z);
    return z;
}

MagnifyResult computeMagnify(const MagnifyRequest& q) {
    const int w = std::max(1, q.imageWidth), h = std::max(1, q.imageHeight);
    MagnifyResult result;
    result.centre = q.point;
    double z;
    PixelRect rect = q.rectangle.value_or(PixelRect{});
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    // Rectangles dragged up or left were normalised above; a 200 x 100 image with a 50 x 50
    // rectangle gives max(4, 2) = 4.
    if (q.leftButton && q.rectangle && !rect.isEmpty()) {
        z = std::max(double(w) / rect.width(), double(h) / rect.height());
        result.centre = {rect.left + truncToInt(rect.width() * 0.5), rect.top + truncToInt(rect.height() * 0.5)};
    } else {
        z = clickZoom(q.zoom, q.leftButton, q.magnifyType, q.magnifyFixed);
    }
    if (q.leftButton) {
        z = std::min(z, 40.0);
    } else {
        // The unzoom request comes back from clickZoom still negative and becomes 1.0.
        if (z < 0) z = 1.0;
        // Never smaller than one window pixel in either direction.
        z = std::max({z, 1.0 / w, 1.0 / h});
    }
    result.zoom = z;
    // The centre lands at half the client size (integer halving): centre x 50, zoom 4, client 400
    // gives origin 0.
    result.originX = -truncToInt(result.centre.x * z - q.clientWidth / 2);
    result.originY = -truncToInt(result.centre.y * z - q.clientHeight / 2);
    return result;
}

FittedSize clampFrameClientSize(int imageWidth, int imageHeight, int mainClientWidth, int mainClientHeight) {
    // An image 640 wide in a 500 main client gives 410; a main client of 90 or less still gives 1.
    return {std::max(1, std::min(imageWidth, mainClientWidth - 90)),
            std::max(1, std::min(imageHeight, mainClientHeight - 90))};
}

bool readColourUnder(const COXDIB& image, ImagePoint p, StatusInfo& info) {
    if (image.IsEmpty() || p.x < 0 || p.y < 0 || p.x >= image.Width() || p.y >= image.Height()) return false;
    const uint8_t* row = image.Row(p.y);
    // 24-bit pixels are three bytes each, stored blue, green, red.
    if (image.GetBitCount() == 24) {
        info.paletteImage = false;
        info.blue = row[p.x * 3];
        info.green = row[p.x * 3 + 1];
        info.red = row[p.x * 3 + 2];
    } else if (image.GetBitCount() == 8) {
        info.paletteImage = true;
        info.paletteIndex = row[p.x];
        const uint32_t c = image.GetPaletteEntry(row[p.x]);
        info.red = colourRed(c);
        info.green = colourGreen(c);
        info.blue = colourBlue(c);
    } else {
        return false;
    }
    return true;
}

namespace {
// With size 100, inside positions are 1-based (99 shows 100), overshoot past the far edge gets a
// plus (100 shows +1) and negatives show as they are.
std::string coordinateText(int v, int size) {
    char buf[32];
    if (v < 0) {
        std::snprintf(buf, sizeof buf, "%d", v);
    } else if (v + 1 > size) {
        std::snprintf(buf, sizeof buf, "+%d", v + 1 - size);
    } else {
        std::snprintf(buf, sizeof buf, "%d", v + 1);
    }
    return buf;
}

// A forward drag counts both end pixels, so a press at 10 with the cursor at 12 shows 3; a
// backward drag shows the raw difference.
int dragAmount(int d) { return d >= 0 ? d + 1 : d; }
}  // namespace

std::string statusLineText(const StatusInfo& s) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Size: (%d x %d)    Coordinates: (%s x %s)", s.width, s.height,
                  coordinateText(s.cursor.x, s.width).c_str(), coordinateText(s.cursor.y, s.height).c_str());
    std::string text = buf;
    if (s.paletteImage) {
        std::snprintf(buf, sizeof buf, "    Colour: #%u (R:%d G:%d B:%d)", unsigned(s.paletteIndex), s.red, s.green,
                      s.blue);
    } else {
        std::snprintf(buf, sizeof buf, "    Colour: R:%d G:%d B:%d", s.red, s.green, s.blue);
    }
    text += buf;
    // Truncated and clamped to the unsigned range before the cast: zoom 1.2345 shows 123%.
    const double percent = std::clamp(std::trunc(s.zoom * 100.0), 0.0, 4294967295.0);
    std::snprintf(buf, sizeof buf, "    Magnify: (%u%%)", unsigned(percent));
    text += buf;
    if (s.buttonHeld) {
        if (s.rotateTool) {
            std::snprintf(buf, sizeof buf, "    Rotation: %d\u00B0", s.rotation);
        } else {
            std::snprintf(buf, sizeof buf, "    Drag: (%d x %d)", dragAmount(s.cursor.x - s.pressPoint.x),
                          dragAmount(s.cursor.y - s.pressPoint.y));
        }
        text += buf;
    }
    if (s.brush == StatusInfo::Brush::Animated) text += "    (Animated Brush)";
    if (s.brush == StatusInfo::Brush::SingleFrame) text += "    (Single Frame Brush)";
    return text;
}

}  // namespace pixmara
