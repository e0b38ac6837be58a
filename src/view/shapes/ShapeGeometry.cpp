/*
 * Computes the pixel geometry of the shape tools without touching any image. A drag becomes a
 * ShapeRect with exclusive right and bottom edges, and outlines and fills turn that rect into
 * segments or point lists. Both ellipse forms share ellipsePasses, which scans every row and then
 * every column so that neither the steep nor the flat parts of the curve leave gaps. Curve samples
 * a quadratic curve and joins the samples with short segments.
 */
#include "view/shapes/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pixmara {

namespace {

// Zero counts as positive, so in square mode a zero extent grows toward +x or +y.
int signOf(int v) { return v < 0 ? -1 : 1; }

// sqrt(radius^2 * (1 - offset^2 / other^2)) + 0.5, truncated; the ellipse
// half-width at an offset from the centre along the other axis.
int ellipseHalfSpan(int radius, int offset, int other) {
    // With radius 4, offset 3 and other 5: q = 1 - 9/25 = 0.64, v = 10.24, half span int(3.2 +
    // 0.5) = 3.
    const double q = 1.0 - double(offset) * double(offset) / (double(other) * double(other));
    const double v = double(radius) * double(radius) * q;
    return int(std::sqrt(std::max(0.0, v)) + 0.5);
}

}  // namespace

ShapeRect rectangleDrag(ShapePoint press, ShapePoint p, bool squareOnly) {
    int dx = p.x - press.x, dy = p.y - press.y;
    if (squareOnly) {
        // Press (10,10) to p (13,4): dx 3, dy -6, m 6, so dx 6 and dy -6, giving left 10, right
        // 17, top 4, bottom 11.
        const int m = std::max(std::abs(dx), std::abs(dy));
        dx = signOf(dx) * m;
        dy = signOf(dy) * m;
    }
    ShapeRect r;
    r.left = std::min(press.x, press.x + dx);
    // The +1 includes the pointer's own pixel, because right and bottom are exclusive.
    r.right = std::max(press.x, press.x + dx) + 1;
    r.top = std::min(press.y, press.y + dy);
    r.bottom = std::max(press.y, press.y + dy) + 1;
    return r;
}

ShapeRect ellipseDrag(ShapePoint centre, ShapePoint p, bool circleOnly) {
    int ax = std::abs(p.x - centre.x), ay = std::abs(p.y - centre.y);
    if (circleOnly) ax = ay = std::max(ax, ay);
    // Width and height are always 2*radius+1, so the centre is the middle pixel.
    return {centre.x - ax, centre.y - ay, centre.x + ax + 1, centre.y + ay + 1};
}

std::array<ShapeSegment, 4> rectangleOutline(const ShapeRect& r) {
    const int right = r.right - 1, bottom = r.bottom - 1;
    return {ShapeSegment{r.left, r.top, right, r.top}, ShapeSegment{right, r.top, right, bottom},
            ShapeSegment{right, bottom, r.left, bottom}, ShapeSegment{r.left, bottom, r.left, r.top}};
}

std::vector<ShapeSegment> filledRectangle(const ShapeRect& r) {
    std::vector<ShapeSegment> rows;
    // An empty or inverted rect gives no rows.
    if (r.width() <= 0 || r.height() <= 0) return rows;
    rows.reserve(size_t(r.height()));
    for (int y = r.top; y < r.bottom; ++y) rows.push_back({r.left, y, r.right - 1, y});
    return rows;
}

namespace {

// Both passes of the ellipse; emit(a, b) receives the two ends of each row
// (horizontal) and each column (vertical). A radius of 0 turns the shape
// into a line drawn by the other pass alone (the skipped pass would divide
// by zero and add nothing outside that line).
template <class Emit>
void ellipsePasses(const ShapeRect& r, Emit emit) {
    if (r.width() <= 0 || r.height() <= 0) return;
    // Radii and centre come from truncated halves: a 7-wide rect at left 10 has rx 3 and cx 13.
    const int rx = r.width() / 2, ry = r.height() / 2;
    const int cx = r.left + rx, cy = r.top + ry;
    // A rect whose radii are both 0 (for example 1x1) is a single point.
    if (rx == 0 && ry == 0) {
        emit(ShapePoint{cx, cy}, ShapePoint{cx, cy});
        return;
    }
    if (ry != 0) {
        for (int y = r.top; y < r.bottom; ++y) {
            // The offset runs from ry on the top row down through 0 on the middle row: in a 7x7
            // rect the top row has half span 0 and the middle row 3.
            const int u = ellipseHalfSpan(rx, ry - (y - r.top), ry);
            emit(ShapePoint{cx - u, y}, ShapePoint{cx + u, y});
        }
    }
    if (rx != 0) {
        // The column pass supplies the flat top and bottom of the curve, where the ends of
        // neighbouring rows lie far apart horizontally.
        for (int x = r.left; x < r.right; ++x) {
            const int u = ellipseHalfSpan(ry, rx - (x - r.left), rx);
            emit(ShapePoint{x, cy - u}, ShapePoint{x, cy + u});
        }
    }
}

}  // namespace

std::vector<ShapePoint> ellipseOutline(const ShapeRect& r) {
    std::vector<ShapePoint> points;
    ellipsePasses(r, [&](ShapePoint a, ShapePoint b) {
        // Both ends are kept even when they are equal, so a single-point ellipse lists the same
        // point twice.
        points.push_back(a);
        points.push_back(b);
    });
    return points;
}

std::vector<ShapeSegment> filledEllipse(const ShapeRect& r) {
    std::vector<ShapeSegment> segments;
    // Each pair becomes a segment: horizontal ones from the row pass, then vertical ones from the
    // column pass.
    ellipsePasses(r, [&](ShapePoint a, ShapePoint b) { segments.push_back({a.x, a.y, b.x, b.y}); });
    return segments;
}

ShapePoint curveControlPoint(ShapePoint p0, ShapePoint p2, ShapePoint m) {
    // p0 (0,0), p2 (10,0), m (5,5) gives c (5,10), and at t = 0.5 the curve gives 0.25*0 + 0.5*5 +
    // 0.25*10 = 5 and 0.5*10 = 5, which is m.
    return {2 * m.x - (p2.x - p0.x) / 2 - p0.x, 2 * m.y - (p2.y - p0.y) / 2 - p0.y};
}

std::vector<ShapeSegment> curveSegments(ShapePoint p0, ShapePoint c, ShapePoint p2) {
    std::vector<ShapeSegment> segments;
    segments.reserve(102);
    ShapePoint previous = p0;
    // t accumulates 0.01 in floating point, so the last sample may fall just short of t = 1; the
    // closing segment below reaches p2 either way.
    for (double t = 0.0; t <= 1.0; t += 0.01) {
        const double a = (1.0 - t) * (1.0 - t), b = 2.0 * t * (1.0 - t), d = t * t;
        const ShapePoint point{int(a * p0.x + b * c.x + d * p2.x + 0.5), int(a * p0.y + b * c.y + d * p2.y + 0.5)};
        // The first segment, at t = 0, runs from p0 to itself, which is a single stamp.
        segments.push_back({previous.x, previous.y, point.x, point.y});
        previous = point;
    }
    segments.push_back({previous.x, previous.y, p2.x, p2.y});
    return segments;
}

}  // namespace pixmara
