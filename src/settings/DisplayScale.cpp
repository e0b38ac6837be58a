/*
 * Derives layout scale factors from logical dots per inch, and holds the one copy of them that the
 * whole program uses.
 */
#include "settings/DisplayScale.h"

namespace pixmara {

DisplayScale computeDisplayScale(int dpiX, int dpiY) {
    // The factors are single-precision constants widened to double.
    DisplayScale s;
    const double dx = (dpiX - 96) / 24.0, dy = (dpiY - 96) / 24.0;
    // Only dpiX picks the band, and a higher band replaces the lower one. At 144 by 144, dx = dy =
    // 2, so x = 1.668 and y = 1.543. Below 120 both factors stay 1.0.
    if (dpiX >= 120) {
        s.x = dx * double(0.334f) + 1;
        s.y = dy * double(0.23f) + 1;
    }
    if (dpiX >= 144) {
        s.x = dx * double(0.334f) + 1;
        s.y = dy * double(0.2715f) + 1;
    }
    if (dpiX >= 192) {
        s.x = dx * double(0.2505f) + 1;
        s.y = dy * double(0.233f) + 1;
    }
    return s;
}

DisplayScale& CurrentDisplayScale() {
    static DisplayScale scale;
    return scale;
}

}  // namespace pixmara
