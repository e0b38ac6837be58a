#pragma once
// "Animated Brush Settings": how many frames an animated grab takes and
// when painting moves on to the next brush frame.

#include <algorithm>

#include "platform/Prompter.h"

namespace pixmara {

struct AnimatedBrushSettingsDialog : platform::HumbleDialog {
    static constexpr const char* kCaption = "Animated Brush Settings";
    static constexpr const char* kDepthLabel = "Animated brush frame depth:";
    static constexpr const char* kControlTexts[3] = {"Advance image number whilst pasting",
                                                     "Advance image number after paste",
                                                     "Manual image number control"};
    static constexpr int kMaxDigits = 4;

    int frameDepth = 1;   // the requested frame count
    int frameCount = 1;   // the document's frame count: the field's upper limit
    int controlType = 0;  // 0 advance whilst pasting, 1 after each paste, 2 manual

    // The field's rule while typing: 0 or less becomes 1, more than the
    // document's frames becomes its frame count.
    static int clampTyped(int value, int frameCount) { return std::clamp(value, 1, std::max(1, frameCount)); }

    const char* dialogName() const override { return kCaption; }
};

}  // namespace pixmara
