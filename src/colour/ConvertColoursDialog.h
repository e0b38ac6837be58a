#pragma once
// "Convert Number of Colours" (dialog 269): the target depth and the
// conversion method, with the enabling rules applied when it opens and
// after every click on a depth.

#include <optional>

#include "platform/Prompter.h"

namespace pixmara {

struct ConvertColoursDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Convert Number of Colours";
    static constexpr const char* kDepthGroup = "Desired Colour Depth";
    static constexpr const char* kMethodGroup = "Conversion Method";
    // Radios 1048..1051 and 1750..1752, by index.
    static constexpr const char* kTargetTexts[4] = {"True Colour (24-bit)", "256 Colour (8-bit)", "16 Colour (4-bit)",
                                                    "2 Colour (1-bit)"};
    static constexpr const char* kMethodTexts[3] = {"Best colour match (no dither)", "2 Value Dither",
                                                    "4 Value Dither (Floyd-Steinberg)"};
    enum Target { TrueColour = 0, Colours256 = 1, Colours16 = 2, Colours2 = 3 };

    // The depth of the one frame converted (1, 4, 8 or 24); none when
    // several frames are.
    std::optional<int> currentDepth;
    int target = TrueColour;
    int method = 0;  // the DitherMethod number
    // A few k-means passes over the octree palette: closer colours for a
    // little more time. Off unless chosen; not remembered.
    static constexpr const char* kRefineText = "Refine the palette (closer colours, slower)";
    bool refinePalette = false;

    // The values on opening: the method from the "Dither" preference, the
    // target "True Colour", or "256 Colour" for a true-colour frame.
    void open(std::optional<int> depth, int ditherPreference);
    // The radio of the current depth is disabled.
    bool targetEnabled(int targetIndex) const;
    // The method radios: always for a true-colour frame or several frames;
    // for a palette frame only while the target is a palette depth.
    bool methodsEnabled() const;
    // The refine box: only while the target is a palette depth that a
    // palette has to be made for (a reduction from more colours).
    bool refineEnabled() const;
    int targetDepth() const { return depthOfTarget(target); }
    static int depthOfTarget(int targetIndex);

    const char* dialogName() const override { return kName; }
};

}  // namespace pixmara
