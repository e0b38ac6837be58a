/*
 * Builds the list of copies for a symmetry pattern and moves points onto each copy. Tile copies
 * shift the point by whole multiples of the pattern's width and height. Rotation copies convert
 * the point to a radius and an angle about the centre, add the copy's angle, optionally reflect
 * it, and convert back, truncating toward zero.
 */
#include "view/Symmetry.h"

#include <cmath>

namespace pixmara {

namespace {
constexpr double kTwoPi = 6.283185307;
}

Point SymmetryCopy::apply(const SymmetryPattern& pattern, Point p) const {
    if (kind == 0) return {p.x + dx, p.y + dy};
    const double ox = p.x - pattern.centre.x, oy = p.y - pattern.centre.y;
    const double r = std::sqrt(ox * ox + oy * oy);
    // The angle is measured from the y axis, to match sin giving x and cos giving y below. Turning
    // (0, 10) from the centre by a quarter turn gives (10, 0).
    double phi = std::atan2(ox, oy) + angle;
    // 2π - phi negates the sine and keeps the cosine, which mirrors x about the centre.
    if (mirrored) phi = kTwoPi - phi;
    return {int(pattern.centre.x + std::sin(phi) * r), int(pattern.centre.y + std::cos(phi) * r)};
}

std::vector<SymmetryCopy> symmetryCopies(const SymmetryPattern& pattern) {
    std::vector<SymmetryCopy> copies;
    // The tile style ignores points.
    if (pattern.style == 2) {
        for (int i = -5; i <= 5; ++i)
            for (int j = -5; j <= 5; ++j) copies.push_back({0, i * pattern.width, j * pattern.height, 0, false});
        return copies;
    }
    for (int k = 0; k < pattern.points; ++k) {
        const double step = k * kTwoPi / pattern.points;
        copies.push_back({1, 0, 0, step, false});
        if (pattern.style == 1) copies.push_back({1, 0, 0, step, true});
    }
    return copies;
}

}  // namespace pixmara
