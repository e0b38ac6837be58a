/*
 * Builds one offset table per channel from its slider value and applies the three through
 * applyChannelTables; it also keeps the three sliders moving together while they are locked.
 */
#include "process/AdjustColourBalance.h"

#include <algorithm>

#include "process/AdjustColours.h"

namespace pixmara {

namespace {

std::array<uint8_t, 256> offsetTable(int value) {
    std::array<uint8_t, 256> table{};
    const int offset = colourBalanceOffset(value);
    for (int c = 0; c < 256; ++c) table[size_t(c)] = clampToByte(c + offset);
    return table;
}

}  // namespace

void adjustColourBalance(const COXDIB& source, COXDIB& target, const ColourBalance& v) {
    applyChannelTables(source, target, {offsetTable(v.red), offsetTable(v.green), offsetTable(v.blue)});
}

ColourBalance moveLockedSlider(ColourBalance values, int moved, int newValue) {
    int* channel[3] = {&values.red, &values.green, &values.blue};
    const int difference = newValue - *channel[moved];
    for (int i = 0; i < 3; ++i)
        *channel[i] = i == moved ? newValue : std::clamp(*channel[i] + difference, -100, 100);
    return values;
}

}  // namespace pixmara
