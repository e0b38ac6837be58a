#pragma once
// The dialogs of the adjustments and filters as plain values. The live
// dialogs call `changed` whenever their values change; the command then
// recomputes the image from its backup, so the image shown always matches
// the values.

#include <functional>

#include "platform/Prompter.h"
#include "process/AdjustColourBalance.h"
#include "process/ProcessOperations.h"

namespace pixmara {

// Slider values of the live dialogs: -100 to 100, starting at 0.
constexpr int kSliderMinimum = -100;
constexpr int kSliderMaximum = 100;

// A typed number outside minimum..maximum becomes the nearest limit.
inline int clampTypedValue(int typed, int minimum, int maximum) {
    return typed < minimum ? minimum : typed > maximum ? maximum : typed;
}

// Dialog 211, "Colour Balance/Brightness".
struct ColourBalanceDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Colour Balance/Brightness";
    static constexpr const char* kGroup = "Red/Green/Blue";
    static constexpr const char* kLockText = "Lock RGB for brightness control";
    ColourBalance values;
    bool lock = false;  // off when the dialog opens
    std::function<void()> changed;
    const char* dialogName() const override { return kName; }
};

// Dialogs 290 "Contrast", 692 "Colour Intensity" and 291 "Gamma Correction":
// one slider and its edit box.
struct AdjustValueDialog : platform::HumbleDialog {
    explicit AdjustValueDialog(ProcessOp which) : op(which) {}
    ProcessOp op;
    int value = 0;
    std::function<void()> changed;
    const char* dialogName() const override;
    const char* label() const;  // "Contrast:"
};

// Dialogs 286, 287, 288 and 691: one number field with its clamps.
struct FilterValueDialog : platform::HumbleDialog {
    explicit FilterValueDialog(ProcessOp which);
    ProcessOp op;
    int value = 0;
    const char* caption = "";      // "Sharpen Image"
    const char* label = "";        // "Sharpening level:"
    const char* suffix = "";       // "%"
    const char* section = "";      // settings section
    const char* entry = "";        // settings entry
    int defaultValue = 0, minimum = 0, maximum = 0;
    int maxChars = 3;
    const char* dialogName() const override { return caption; }
};

}  // namespace pixmara
