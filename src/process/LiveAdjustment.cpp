/*
 * Recomputes the dialog's image for each new value, always passing the untouched backup as source
 * and the edited image as target.
 */
#include "process/LiveAdjustment.h"

#include "process/AdjustContrast.h"
#include "process/AdjustGamma.h"
#include "process/AdjustIntensity.h"

namespace pixmara {

void LiveAdjustment::colourBalance(const ColourBalance& values) { adjustColourBalance(backup_, image_, values); }

void LiveAdjustment::apply(ProcessOp op, int value) {
    switch (op) {
        case ProcessOp::Contrast: adjustContrast(backup_, image_, value); break;
        case ProcessOp::Intensity: adjustIntensity(backup_, image_, value); break;
        case ProcessOp::Gamma: adjustGamma(backup_, image_, value); break;
        // Other operations leave the image as it is.
        default: break;
    }
}

}  // namespace pixmara
