#include "layers/BlendArithmetic.h"

#include <algorithm>

namespace pixmara {

namespace {

// The smallest m with (a * m) >> 16 == change(a) for every a in 0..255,
// or -1 when there is none below 65536.
int findMultiplier(const int16_t* change) {
    int64_t low = 0, high = 65535;
    for (int64_t a = 1; a <= 255; ++a) {
        const int64_t c = change[a];
        low = std::max(low, (c * 65536 + a - 1) / a);
        high = std::min(high, ((c + 1) * 65536 - 1) / a);
    }
    if (low > high) return -1;
    for (int64_t a = 0; a <= 255; ++a)
        if (((a * low) >> 16) != change[a]) return -1;
    return int(low);
}

}  // namespace

OpacityTables::OpacityTables() {
    for (int opacity = 0; opacity <= 100; ++opacity) {
        const float k = opacityFactor(opacity);
        auto& row = table_[std::size_t(opacity)];
        for (int d = -255; d <= 255; ++d) row[std::size_t(d + 255)] = int16_t(int(float(d) * k));
        // Single precision is symmetric: trunc(-d * k) == -trunc(d * k).
        bool symmetric = true;
        for (int d = 1; d <= 255; ++d) symmetric = symmetric && row[std::size_t(255 - d)] == -row[std::size_t(255 + d)];
        multiplier_[std::size_t(opacity)] = symmetric ? findMultiplier(row.data() + 255) : -1;
    }
}

const OpacityTables& OpacityTables::instance() {
    static const OpacityTables tables;
    return tables;
}

}  // namespace pixmara
