#pragma once
// The spray can: one burst of points around the cursor. The radius is
// chosen first and then a point within that radius, so the spray is denser
// towards the centre.

#include <cstddef>  // platform/Random.h uses size_t without including it
#include <vector>

#include "platform/Random.h"
#include "view/shapes/ShapeGeometry.h"

namespace pixmara {

// The most points one burst collects (the density dialog's upper limit).
constexpr int kMaxSprayDensity = 999;

// 1 / 32767 rounded to a 32-bit float; every product with it is computed in
// single precision.
constexpr float kSprayScale = 3.0518509e-05f;

// Collects density points around centre: repeat { r = size - trunc(rand k
// size); dx = trunc(rand k 2r) - r; dy likewise; accept when dx^2 + dy^2 <=
// r^2 } until density points are accepted, each rand a fresh value 0..32767.
// size is the largest radius in pixels (kept within 0..65535); density is
// clamped to 1..999, so a larger value from the settings file cannot run
// away. The tool stamps the brush once at every point, in order.
std::vector<ShapePoint> sprayBurst(platform::Random& random, ShapePoint centre, int size, int density);

}  // namespace pixmara
