#pragma once
// The symmetry pattern: the copies of a point that a symmetric stroke paints.
//   Tile: point + (i * width, j * height) for i, j = -5 ... 5 (121 copies).
//   Cyclic: N rotations about the centre; Mirrored Cyclic adds the mirror
//   image of each rotation (2N copies). Every copy, the first included, goes
//   through the rotation formula, so it may differ from the point by rounding.

#include <vector>

#include "view/Tool.h"

namespace pixmara {

struct SymmetryPattern {
    int style = 1;  // 0 Cyclic, 1 Mirrored Cyclic, 2 Tile
    int points = 6;
    int width = 320, height = 200;
    Point centre;
};

// One copy of the pattern; apply() moves any point to that copy.
struct SymmetryCopy {
    int kind = 0;  // 0 translate, 1 rotate
    int dx = 0, dy = 0;
    double angle = 0;  // added to the point's angle
    bool mirrored = false;

    Point apply(const SymmetryPattern& pattern, Point p) const;
};

std::vector<SymmetryCopy> symmetryCopies(const SymmetryPattern& pattern);

}  // namespace pixmara
