/*
 * Reads the shared tool settings from the settings store's "Preferences" section, plus the
 * animated brush entries under "Anim Brush", and writes them back. load clamps each integer entry
 * into its dialog's range and treats any non-zero flag entry as true. save writes only Preferences
 * entries and leaves out the red-eye, control type and requested size values; the red-eye dialog
 * command stores its own values as soon as they are accepted.
 */
#include "view/ToolSettings.h"

#include <algorithm>
#include <string>

#include "settings/SettingsStore.h"

namespace pixmara {

namespace {
const std::string kPreferences = "Preferences";
}

void ToolSettings::load(SettingsStore& s) {
    // Values out of the dialogs' ranges (a hand-edited file) are brought
    // back into them.
    auto read = [&s](const char* entry, int fallback, int low, int high) {
        // Each fallback lies inside its range, so a missing entry keeps the default. A stored
        // Spray Size of 0 reads as 1, and one of 5000 reads as 999.
        return std::clamp(s.getInt(kPreferences, entry, fallback), low, high);
    };
    circleMode = read("Circle Only", 0, 0, 1);
    squareMode = read("Square Only", 1, 0, 1);
    spraySize = read("Spray Size", 50, 1, 999);
    sprayDensity = read("Spray Density", 750, 1, 999);
    // Clamping to 0..2 before the cast keeps the value on one of the three SymmetryStyle values.
    symmetryStyle = uint8_t(read("Symmetry Style", 1, 0, 2));
    symmetryPoints = read("Symmetry Points", 6, 2, 999);
    symmetryWidth = read("Symmetry Width", 320, 2, 999);
    symmetryHeight = read("Symmetry Height", 200, 2, 999);
    magnifyFixed = read("Magnify Fixed", 5, 2, 500);
    magnifyType = read("Magnify Type", 7, 0, 7);
    // Flags are not clamped: any non-zero stored value, such as 7, reads as true.
    brushAntiAlias = s.getInt(kPreferences, "Brush Anti Alias", 0) != 0;
    brushBilinear = s.getInt(kPreferences, "Brush Bi-linear", 1) != 0;
    animatedBrush = s.getInt(kPreferences, "Animated Brush", 0) != 0;
    redEyeSaturation = read("Red Eye Saturation Level", 50, 0, 100);
    redEyeColourRange = read("Red Eye Colour Range", 50, 0, 100);
    controlType = std::clamp(s.getInt("Anim Brush", "Control Type", 0), 0, 2);
    // Written as "Requested Size" and "Size"; entry names ignore case.
    requestedSize = std::max(0, s.getInt("Anim Brush", "Requested size", s.getInt("Anim Brush", "Size", 0)));
}

void ToolSettings::save(SettingsStore& s) const {
    // Only the shared Preferences entries are written; the Brush Effects window saves its own
    // entries.
    s.putInt(kPreferences, "Circle Only", circleMode);
    s.putInt(kPreferences, "Square Only", squareMode);
    s.putInt(kPreferences, "Spray Size", spraySize);
    s.putInt(kPreferences, "Spray Density", sprayDensity);
    s.putInt(kPreferences, "Symmetry Style", symmetryStyle);
    s.putInt(kPreferences, "Symmetry Points", symmetryPoints);
    s.putInt(kPreferences, "Symmetry Width", symmetryWidth);
    s.putInt(kPreferences, "Symmetry Height", symmetryHeight);
    s.putInt(kPreferences, "Magnify Fixed", magnifyFixed);
    s.putInt(kPreferences, "Magnify Type", magnifyType);
    s.putInt(kPreferences, "Brush Anti Alias", brushAntiAlias ? 1 : 0);
    s.putInt(kPreferences, "Brush Bi-linear", brushBilinear ? 1 : 0);
    s.putInt(kPreferences, "Animated Brush", animatedBrush ? 1 : 0);
}

}  // namespace pixmara
