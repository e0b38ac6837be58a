/*
 * Builds one gamma table from the slider value and applies it to all three channels.
 */
#include "process/AdjustGamma.h"

#include <cmath>

#include "process/AdjustColours.h"

namespace pixmara {

std::array<uint8_t, 256> gammaTable(int value) {
    const double gamma = value / 100.0 + 1.0;
    const double exponent = gamma == 0.0 ? 1.0 : 1.0 / gamma;
    std::array<uint8_t, 256> table{};
    // Scaling by 256 rather than 255 keeps every entry within 0..255 for values from -100 to 100;
    // for example, value 100 gives exponent 0.5, and 64 maps to 128.
    for (int i = 0; i < 256; ++i) table[size_t(i)] = clampToByte(int(std::pow(i / 256.0, exponent) * 256.0));
    return table;
}

void adjustGamma(const COXDIB& source, COXDIB& target, int value) {
    applyChannelTables(source, target, ChannelTables::same(gammaTable(value)));
}

}  // namespace pixmara
