/*
 * Applies the rules of the Convert Number of Colours dialog: it maps a target index to a bit depth
 * and decides from the current depth and the chosen target which controls are enabled.
 */
#include "colour/ConvertColoursDialog.h"

#include <algorithm>

namespace pixmara {

int ConvertColoursDialog::depthOfTarget(int targetIndex) {
    static constexpr int kDepths[4] = {24, 8, 4, 1};
    // An index out of range is clamped, so -1 gives 24 and 7 gives 1.
    return kDepths[std::clamp(targetIndex, 0, 3)];
}

void ConvertColoursDialog::open(std::optional<int> depth, int ditherPreference) {
    currentDepth = depth;
    method = std::clamp(ditherPreference, 0, 2);
    // A 24-bit frame starts at 256 Colour; any other depth, or none, starts at True Colour.
    target = depth == 24 ? Colours256 : TrueColour;
}

bool ConvertColoursDialog::targetEnabled(int targetIndex) const {
    // With no current depth every target is enabled. An 8-bit frame disables 256 Colour.
    return !currentDepth || depthOfTarget(targetIndex) != *currentDepth;
}

bool ConvertColoursDialog::methodsEnabled() const {
    if (!currentDepth || *currentDepth == 24) return true;
    return target != TrueColour;
}

bool ConvertColoursDialog::refineEnabled() const {
    if (target == TrueColour) return false;
    // Refine is enabled only for a reduction. 24 to 8 enables it, 4 to 8 does not, and several
    // frames (no depth) enable it.
    return !currentDepth || *currentDepth > targetDepth();
}

}  // namespace pixmara
