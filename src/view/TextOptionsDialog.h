#pragma once
// "Text Options": the typeface, size and styles of the Text tool and the
// line of text. The list of typefaces comes with the dialog; sizes run
// from 8 to 72 pixels, listed in steps of 1.

#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

struct TextOptionsDialog : platform::HumbleDialog {
    static constexpr int kSmallestSize = 8, kLargestSize = 72;
    static constexpr const char* kSample = "AaBbCcDdEeFfGg";
    static constexpr const char* kEmptyCaption = "No Text";
    static constexpr const char* kEmptyText = "Please input some text.";

    std::vector<std::string> typefaces;
    int typeface = 0;    // index in typefaces; -1 for none
    int sizeIndex = 12;  // index in the size list: size = 8 + index
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool antiAlias = false;  // kept by the window, never used
    std::string text;

    static int sizeCount() { return kLargestSize - kSmallestSize + 1; }
    int size() const { return kSmallestSize + sizeIndex; }
    // OK is refused while the text is empty.
    bool acceptable() const { return !text.empty(); }
    const char* dialogName() const override { return "Text Options"; }
};

}  // namespace pixmara
