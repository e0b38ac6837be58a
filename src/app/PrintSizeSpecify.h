#pragma once
// "Specify Print Size": the print size as a width and height in pixels,
// inches or centimetres (either side follows the other in the image's
// proportion), or as a percentage of the size at one image pixel per
// printer pixel.

#include <string>

#include "platform/Prompter.h"

namespace pixmara {

class PrintLayout;
class SettingsStore;

enum PrintSizeUnit { kSizeInPixels = 0, kSizeInInches = 1, kSizeInCm = 2, kSizePercentage = 3 };

struct SpecifyPrintSizeDialog : platform::HumbleDialog {
    int choice = kSizeInPixels;  // the radio button, a PrintSizeUnit
    std::string width, height;   // in the chosen unit
    std::string percentage = "100";
    int imageWidth = 1, imageHeight = 1;
    int dpiX = 0, dpiY = 0;

    const char* dialogName() const override { return "Specify Print Size"; }

    // A side in pixels shown in a unit: whole pixels, or inches and
    // centimetres as "%6.4f".
    std::string show(int pixels, int unit, bool horizontal) const;
    // A typed side in pixels (at least 1).
    int toPixels(const std::string& text, int unit, bool horizontal) const;
    // Typing one side sets the other in the image's proportion.
    void widthTyped();
    void heightTyped();
    // Another unit chosen: both sides are shown again in it.
    void unitChosen(int unit);
    // Whether the width and height fields take input (else the percentage).
    bool sidesEnabled() const { return choice != kSizePercentage; }
};

// Fills a dialog for an image on the layout's page, in the unit of
// "Print Size Specify"/"Previous Setting".
SpecifyPrintSizeDialog makeSpecifyPrintSizeDialog(const PrintLayout& layout, SettingsStore& settings);
// The size an accepted dialog asks for, limited to 1 ... 100.
double specifiedPrintSize(const SpecifyPrintSizeDialog& dialog, double natural);
// The whole flow: asks, and on OK stores the unit and sets the layout's size.
bool specifyPrintSize(PrintLayout& layout, platform::Prompter& prompter, SettingsStore& settings);

}  // namespace pixmara
