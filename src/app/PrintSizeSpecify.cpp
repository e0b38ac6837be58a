/*
 * Converts a print size between pixels, inches and centimetres and turns the accepted dialog into
 * a layout size. makeSpecifyPrintSizeDialog fills the dialog from the layout and the stored unit.
 * While the dialog is open, widthTyped, heightTyped and unitChosen keep both side strings in
 * proportion and in the chosen unit through show and toPixels. specifyPrintSize then maps the
 * result onto the layout through specifiedPrintSize.
 */
#include "app/PrintSizeSpecify.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/PrintLayout.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Text that does not start with a number reads as 0, which toPixels then raises to 1 pixel.
double number(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // Typed text is not trusted to stay in range.
    return std::clamp(value, -1e9, 1e9);
}

}  // namespace

std::string SpecifyPrintSizeDialog::show(int pixels, int unit, bool horizontal) const {
    const int dpi = horizontal ? dpiX : dpiY;
    char buffer[64];
    // Percentage mode and a missing resolution both show whole pixels. Example: 300 pixels at 150
    // dpi show "2.0000" in inches and "5.0800" in centimetres.
    if (unit == kSizeInPixels || unit == kSizePercentage || dpi <= 0) {
        std::snprintf(buffer, sizeof buffer, "%d", pixels);
    } else {
        const double inches = double(pixels) / dpi;
        std::snprintf(buffer, sizeof buffer, "%6.4f", unit == kSizeInCm ? inches * 2.54 : inches);
    }
    return buffer;
}

int SpecifyPrintSizeDialog::toPixels(const std::string& text, int unit, bool horizontal) const {
    const int dpi = horizontal ? dpiX : dpiY;
    double pixels = number(text);
    // Without a resolution the sides are shown, and so read, in pixels.
    if (dpi > 0 && unit == kSizeInInches) pixels *= dpi;
    else if (dpi > 0 && unit == kSizeInCm) pixels *= 0.3937007933 * dpi;
    // int() truncates, so 2.9 pixels become 2, and zero or negative input becomes 1.
    return std::max(1, int(pixels));
}

void SpecifyPrintSizeDialog::widthTyped() {
    const int w = toPixels(width, choice, true);
    // Example: for a 400 by 300 image, a typed width of 200 pixels gives a height of 150.
    const int h = std::max(1, int(double(w) * imageHeight / imageWidth));
    height = show(h, choice, false);
}

void SpecifyPrintSizeDialog::heightTyped() {
    const int h = toPixels(height, choice, false);
    const int w = std::max(1, int(double(h) * imageWidth / imageHeight));
    width = show(w, choice, true);
}

void SpecifyPrintSizeDialog::unitChosen(int unit) {
    // Both sides are read in the old unit before choice changes, so switching converts the values
    // rather than relabelling them.
    const int w = toPixels(width, choice, true), h = toPixels(height, choice, false);
    choice = std::clamp(unit, 0, 3);
    width = show(w, choice, true);
    height = show(h, choice, false);
}

SpecifyPrintSizeDialog makeSpecifyPrintSizeDialog(const PrintLayout& layout, SettingsStore& settings) {
    SpecifyPrintSizeDialog d;
    d.choice = std::clamp(settings.getInt("Print Size Specify", "Previous Setting", 0), 0, 3);
    d.imageWidth = layout.imageWidth();
    d.imageHeight = layout.imageHeight();
    // A dpi of 0 when no printer was reached makes show and toPixels work in pixels whatever the
    // unit.
    d.dpiX = layout.printerReached() ? layout.page().dpiX : 0;
    d.dpiY = layout.printerReached() ? layout.page().dpiY : 0;
    d.width = d.show(d.imageWidth, d.choice, true);
    d.height = d.show(d.imageHeight, d.choice, false);
    return d;
}

double specifiedPrintSize(const SpecifyPrintSizeDialog& d, double natural) {
    // Only the width counts, as the height follows it. Example: natural 2, image width 400 and a
    // width of 800 pixels give 4; 50 % of natural 1 gives 0.5, raised to 1.
    double size;
    if (d.choice == kSizePercentage) size = number(d.percentage) * natural / 100;
    else size = natural / d.imageWidth * d.toPixels(d.width, d.choice, true);
    return std::clamp(size, 1.0, 100.0);
}

bool specifyPrintSize(PrintLayout& layout, platform::Prompter& prompter, SettingsStore& settings) {
    SpecifyPrintSizeDialog d = makeSpecifyPrintSizeDialog(layout, settings);
    // On cancel neither the stored unit nor the layout changes.
    if (!prompter.run(d)) return false;
    settings.putInt("Print Size Specify", "Previous Setting", d.choice);
    layout.setSize(specifiedPrintSize(d, layout.natural()));
    return true;
}

}  // namespace pixmara
