#include "layers/BlendArithmetic.h"

namespace pixmara {

OpacityTables::OpacityTables() {
    for (int opacity = 0; opacity <= 100; ++opacity) {
        const float k = opacityFactor(opacity);
        for (int d = -255; d <= 255; ++d) table_[std::size_t(opacity)][std::size_t(d + 255)] = int16_t(int(float(d) * k));
    }
}

const OpacityTables& OpacityTables::instance() {
    static const OpacityTables tables;
    return tables;
}

}  // namespace pixmara
