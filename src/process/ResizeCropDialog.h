#pragma once
// The "Resize/Crop" dialog (212) as values and the rules between its
// controls. The window only shows these values and calls the rules when
// the user types or clicks.

#include <string>

#include "platform/Prompter.h"
#include "process/ResizeSettings.h"

namespace pixmara {

struct ResizeCropDialog : platform::HumbleDialog {
    static constexpr const char* kName = "Resize/Crop";
    static constexpr int kSizeLength = 5;        // width and height edits
    static constexpr int kPercentageLength = 4;  // percentage edit
    static constexpr int kOffsetLength = 6;      // crop offset edits
    static constexpr const char* kAnchorTips[9] = {
        "Position at top left",    "Position at top centre", "Position at top right",
        "Position at centre left", "Position at centre",     "Position at centre right",
        "Position at bottom left", "Position at bottom centre", "Position at bottom right"};

    // How the filter radios read: plain, with "if True Colour" for a range
    // holding a true-colour frame, or hidden for a palette frame.
    enum class FilterWording { Plain, IfTrueColour, Hidden };

    int oldWidth = 1, oldHeight = 1;  // the current frame
    FilterWording wording = FilterWording::Plain;

    int type = ResizeSettings::Pixels;
    std::string width, height, percentage, offsetX, offsetY;
    bool resizeImage = true;
    bool aspectRatio = true;
    ResampleFilter filter = ResampleFilter::Standard;
    // "Maintain aspect ratio" is offered only once a size has been typed.
    bool aspectEnabled = false;
    enum class Edited { None, Width, Height };
    Edited lastEdited = Edited::None;

    ResizeCropDialog(const ResizeSettings& settings, int frameWidth, int frameHeight, FilterWording filterWording);

    std::string oldSizeText() const;  // label 1618, "%d x %d"
    std::string standardText() const;
    std::string alternativeText() const;
    static constexpr const char* kNoFilterText = "Do not use filter";

    // Which controls are enabled.
    bool sizeEditsEnabled() const { return type == ResizeSettings::Pixels; }
    bool aspectBoxEnabled() const { return sizeEditsEnabled() && aspectEnabled; }
    bool percentageEnabled() const { return type == ResizeSettings::Percentage; }
    bool filtersEnabled() const { return resizeImage; }
    bool cropControlsEnabled() const { return !resizeImage; }

    // The user typed a width or a height: with the aspect ratio kept, the
    // other side follows as trunc(typed / old side * other old side).
    void widthTyped(const std::string& text);
    void heightTyped(const std::string& text);
    // The aspect box was toggled: the rule applies to the side typed last.
    void aspectToggled(bool on);
    // An anchor button: sets the crop offset for the size in the dialog.
    void anchorClicked(CropAnchor anchor);

    // The values as they are when OK is pressed; unreadable numbers keep
    // the previous ones.
    ResizeSettings settings(const ResizeSettings& previous) const;

    const char* dialogName() const override { return kName; }

private:
    void followWidth();
    void followHeight();
};

}  // namespace pixmara
