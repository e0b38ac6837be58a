/*
 * Gives the single-slider dialogs their names and labels by operation. Fills each filter dialog's
 * caption, texts, settings key and range, and starts its value at the default.
 */
#include "process/ProcessDialogs.h"

namespace pixmara {

const char* AdjustValueDialog::dialogName() const {
    switch (op) {
        case ProcessOp::Contrast: return "Contrast";
        case ProcessOp::Intensity: return "Colour Intensity";
        // Any op other than Contrast and Intensity is shown as Gamma.
        default: return "Gamma Correction";
    }
}

const char* AdjustValueDialog::label() const {
    switch (op) {
        case ProcessOp::Contrast: return "Contrast:";
        case ProcessOp::Intensity: return "Colour Intensity:";
        default: return "Gamma correction:";
    }
}

FilterValueDialog::FilterValueDialog(ProcessOp which) : op(which) {
    switch (which) {
        case ProcessOp::Sharpen:
            caption = "Sharpen Image", label = "Sharpening level:", suffix = "%";
            section = "Image Sharpening", entry = "Percentage", defaultValue = 25, minimum = 0, maximum = 100;
            break;
        case ProcessOp::Blur:
            caption = "Blur Image", label = "Blurring level:", suffix = "%";
            section = "Image Bluring", entry = "Percentage", defaultValue = 25, minimum = 0, maximum = 100;
            break;
        case ProcessOp::Simplify:
            caption = "Simplify Image", label = "Simplification factor:", suffix = "(1-5)";
            // Simplify's range of 1 to 5 needs only two typed characters; the other filters keep
            // maxChars at 3.
            section = "Image Simplify", entry = "Factor", defaultValue = 3, minimum = 1, maximum = 5, maxChars = 2;
            break;
        // Noise, and any op not listed above, gets the noise dialog.
        default:
            caption = "Add Noise to Image", label = "Amount of Noise:", suffix = "(1-100)";
            section = "Add Noise", entry = "Factor", defaultValue = 50, minimum = 1, maximum = 100;
            break;
    }
    // The defaults 25, 25, 3 and 50 match the defaultValue column of the process table.
    value = defaultValue;
}

}  // namespace pixmara
