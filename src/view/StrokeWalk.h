#pragma once
// The points of a stroke segment. Along the longer axis every pixel step is
// visited; the other coordinate is start + slope * step + 0.5, truncated
// toward zero (so a value just below 0 lands on row or column 0). The end
// point is visited last, also when start and end are the same point.

#include <cstdlib>

#include "view/Tool.h"

namespace pixmara {

template <class Visit>
void walkSegment(Point a, Point b, Visit&& visit) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (dx != 0 || dy != 0) {
        if (std::abs(dy) < std::abs(dx)) {
            const int sx = dx > 0 ? 1 : -1;
            const double slope = double(dy) / double(dx);
            for (int k = 0; k < std::abs(dx); ++k)
                visit(Point{a.x + k * sx, int(a.y + slope * k * sx + 0.5)});
        } else {
            const int sy = dy > 0 ? 1 : -1;
            const double slope = double(dx) / double(dy);
            for (int k = 0; k < std::abs(dy); ++k)
                visit(Point{int(a.x + slope * k * sy + 0.5), a.y + k * sy});
        }
    }
    visit(b);
}

}  // namespace pixmara
