#pragma once
// Layout scale factors for high logical resolutions.

namespace pixmara {

struct DisplayScale {
    double x = 1.0, y = 1.0;
};

DisplayScale computeDisplayScale(int dpiX, int dpiY);

// The program-wide factors, set at start-up.
DisplayScale& CurrentDisplayScale();

}  // namespace pixmara
