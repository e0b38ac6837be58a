#pragma once
// The adjustments without a value: Black And White, Negative and the three
// channel swaps.

#include "image/COXDIB.h"

namespace pixmara {

enum class ChannelAdjustment { BlackAndWhite, Negative, SwapRedGreen, SwapRedBlue, SwapGreenBlue };

// Each colour becomes grey (red + green + blue) / 3, or each channel
// 255 - c, or exchanges two channels.
void adjustChannels(const COXDIB& source, COXDIB& target, ChannelAdjustment kind);

}  // namespace pixmara
