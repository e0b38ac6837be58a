/*
 * Produces one spray burst by rejection sampling. Each try picks a radius, then a point in the
 * square of side 2r around the centre, and keeps the point only if it lies inside the circle of
 * that radius. Tries repeat until the clamped density count is collected.
 */
#include "view/shapes/Spray.h"

#include <algorithm>
#include <cstdint>

namespace pixmara {

std::vector<ShapePoint> sprayBurst(platform::Random& random, ShapePoint centre, int size, int density) {
    const int n = std::clamp(density, 1, kMaxSprayDensity);
    // Sizes beyond any image side are capped so that 2r cannot overflow.
    const float rMax = float(std::clamp(size, 0, 65535));
    std::vector<ShapePoint> points;
    points.reserve(size_t(n));
    while (int(points.size()) < n) {
        // A random value of 0 gives r = rMax, and 32767 gives r of about 0; with size 10 the
        // radius spans 10 down to 0.
        const int r = int(rMax) - int(float(random.next()) * kSprayScale * rMax);
        const float twoR = float(2 * r);
        const int dx = int(float(random.next()) * kSprayScale * twoR) - r;
        const int dy = int(float(random.next()) * kSprayScale * twoR) - r;
        // The squares are computed in 64 bits because r can reach 65535. When r is 0, dx and dy
        // are 0 and the point is accepted, so the loop ends.
        if (int64_t(dx) * dx + int64_t(dy) * dy <= int64_t(r) * r) points.push_back({centre.x + dx, centre.y + dy});
    }
    return points;
}

}  // namespace pixmara
