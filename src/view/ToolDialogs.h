#pragma once
// The values of the tool settings dialogs and tool windows. A window shows
// and edits these; PainterState reads and stores them.

#include <array>
#include <string>

#include "platform/Prompter.h"

namespace pixmara {

// "Circle Tool": 0 "Circle only", 1 "Elipse".
struct CircleToolDialog : platform::HumbleDialog {
    int mode = 0;
    const char* dialogName() const override { return "Circle Tool"; }
};

// "Square Tool": 0 "Square only", 1 "Rectangle".
struct SquareToolDialog : platform::HumbleDialog {
    int mode = 1;
    const char* dialogName() const override { return "Square Tool"; }
};

// "Spray Paint Options": unsigned decimal texts of at most 3 characters;
// the spins run from 1 to 999.
struct SprayOptionsDialog : platform::HumbleDialog {
    std::string diameter, density;
    const char* dialogName() const override { return "Spray Paint Options"; }
};

// "Magnification Options": type 0-5 fixed factors x2, x3, x4, x8, x16, x32,
// 6 "Magnify X" with the edited factor (2 to 500), 7 "Zoom in and out".
struct MagnificationOptionsDialog : platform::HumbleDialog {
    int type = 7;
    std::string fixed;
    bool fixedEnabled() const { return type == 6; }
    const char* dialogName() const override { return "Magnification Options"; }
};

// "Symmetry Options": style 0 "&Cyclic", 1 "Mirrored Cyclic", 2 "&Tile";
// Points for the cyclic styles, Width and Height for Tile, spins 2 to 999.
// centrePressed: the dialog was closed with "Centre".
struct SymmetryOptionsDialog : platform::HumbleDialog {
    int style = 1;
    std::string points, width, height;
    bool centrePressed = false;
    bool pointsEnabled() const { return style != 2; }
    const char* dialogName() const override { return "Symmetry Options"; }
};

// "Red Eye Elimination Settings": percentages as typed, at most 3 characters.
struct RedEyeSettingsDialog : platform::HumbleDialog {
    std::string saturationLevel, colourRange;
    const char* dialogName() const override { return "Red Eye Elimination Settings"; }
};

// The Brush Selector's choice: the button pressed and whether the selector
// was opened as the quick selector (which hides after a choice).
struct BrushSelectorChoice {
    int buttonId = 1300;
    bool quick = false;
};

}  // namespace pixmara
