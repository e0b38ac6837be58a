#pragma once
// The browser's two small dialogs as plain values: "File Operation"
// (dialog 159, the new name for Rename and Copy) and "Search" (dialog 160,
// a name to find among the folder's files).

#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

struct FileOperationDialog : platform::HumbleDialog {
    static constexpr const char* kTitle = "File Operation";
    std::string label;  // "Rename x.bmp as:" or "Copy x.bmp to:"
    std::string name;   // preset to the file's name; the new name on OK
    const char* dialogName() const override { return kTitle; }
};

struct SearchDialog : platform::HumbleDialog {
    static constexpr const char* kTitle = "Search";
    static constexpr const char* kLabel = "Select a file to find...";
    std::vector<std::string> names;  // every file of the folder, in table order
    std::string text;                // the name typed or picked
    const char* dialogName() const override { return kTitle; }
};

}  // namespace pixmara
