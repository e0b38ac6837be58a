#pragma once
// The values of the dialogs that start a new document.

#include <string>

#include "platform/Prompter.h"

namespace pixmara {

// "Select File Type": choice 0 = "Image", 1 = "Animation".
struct SelectFileTypeDialog : platform::HumbleDialog {
    int choice = 0;
    const char* dialogName() const override { return "Select File Type"; }
};

// "New Image" (also shown as "New Images" for animations).
struct NewImageDialog : platform::HumbleDialog {
    // Size choices in order: 320 X 200, 320 X 240, 320 X 256, 640 X 400,
    // 640 X 480, and 5 for the custom width and height fields.
    static constexpr int kCustomSize = 5;
    std::string caption = "New Image";
    int sizeChoice = 4;
    std::string width = "1280", height = "480";
    int colours = 0;  // 0: 256, 1: 16, 2: 2 colours, 3: true colour
    bool layers = false;

    // The width and height the size choice stands for.
    int chosenWidth() const;
    int chosenHeight() const;
    const char* dialogName() const override { return "New Image"; }
};

// "New Animation Sequence": the number of frames as typed.
struct NewAnimationDialog : platform::HumbleDialog {
    std::string frames = "5";
    const char* dialogName() const override { return "New Animation Sequence"; }
};

}  // namespace pixmara
