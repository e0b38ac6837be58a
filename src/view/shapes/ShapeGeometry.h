#pragma once
// Geometry of the shape tools: which segments and points Line, Curve, the
// squares and the circles draw. The functions only compute; the tools hand
// the results to the stroke-segment engine (with the brush, or plain pixels
// for the filled shapes, see PlainPixels.h), so the same shapes serve the
// rubber band, the brush and plain pixels alike.
//
// All coordinates are image coordinates, y counted from the top. A segment
// is drawn from (x0, y0) to (x1, y1) inclusive; a segment whose ends are
// equal is one point (one stamp with the brush). The points a segment
// visits are those of walkSegment (view/StrokeWalk.h), the one stroke walk
// of the painting engine.

#include <array>
#include <vector>

#include "view/Tool.h"

namespace pixmara {

// The tools' image point.
using ShapePoint = Point;

struct ShapeSegment {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const ShapeSegment&) const = default;
    static ShapeSegment point(int x, int y) { return {x, y, x, y}; }
};

// Left, top, right, bottom in image pixels; right and bottom exclusive.
struct ShapeRect {
    static constexpr int kUnset = -999999;
    int left = kUnset, top = kUnset, right = kUnset, bottom = kUnset;

    bool isSet() const { return left != kUnset && top != kUnset && right != kUnset && bottom != kUnset; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const ShapeRect&) const = default;
};

// Rectangle dragged from the press point to p (squares, Crop, the
// magnifier). squareOnly (square mode 0) gives both extents the larger
// magnitude, keeping their signs.
ShapeRect rectangleDrag(ShapePoint press, ShapePoint p, bool squareOnly);
// Ellipse rectangle dragged from its centre to p; circleOnly (circle mode 0)
// makes both radii the larger magnitude.
ShapeRect ellipseDrag(ShapePoint centre, ShapePoint p, bool circleOnly);

// Four segments around the rectangle, clockwise from the top-left corner.
std::array<ShapeSegment, 4> rectangleOutline(const ShapeRect& r);
// One horizontal segment per row, top to bottom (plain pixels).
std::vector<ShapeSegment> filledRectangle(const ShapeRect& r);

// Ellipse in [left, right) x [top, bottom): the row pass then the column
// pass. The outline is a list of single points (each its own stamp), the
// filled form a list of horizontal then vertical segments (plain pixels).
std::vector<ShapePoint> ellipseOutline(const ShapeRect& r);
std::vector<ShapeSegment> filledEllipse(const ShapeRect& r);

// Control point that makes the curve from p0 to p2 pass through m at t = 0.5:
// 2m - (p2 - p0) / 2 - p0 per coordinate, the halving truncated toward zero.
ShapePoint curveControlPoint(ShapePoint p0, ShapePoint p2, ShapePoint m);
// Quadratic curve: t from 0 in steps of 0.01 while t <= 1, each point
// (1-t)^2 p0 + 2t(1-t) c + t^2 p2 + 0.5 truncated, joined by segments from
// p0; a last segment joins the final point to p2. Drawn with the brush.
std::vector<ShapeSegment> curveSegments(ShapePoint p0, ShapePoint c, ShapePoint p2);

}  // namespace pixmara
