#pragma once
// The values behind the Colour Stencil and Brush Effects windows, and what
// their controls do to PainterState. The Qt windows show these and forward
// clicks; everything they decide lives here.

#include <array>
#include <string>

namespace pixmara {

class PainterState;
class SettingsStore;

// "Colour Stencil": a 16 x 16 grid of palette entries; entry n is in column
// n / 16 and row n % 16.
struct ColourStencilWindow {
    std::array<int, 256> backup{};
    bool open = false;

    // Opening: keeps a backup of the document's flags and starts the picking state.
    void openFor(PainterState& state);
    // The entry under a window point, or -1 outside the grid.
    static int entryAt(int mx, int my);
    // A left press (or drag) sets the entry's flag, a right one clears it.
    // Entries beyond the frame's colours are ignored.
    void press(PainterState& state, int mx, int my, bool left);
    // "Colour: %u", or empty for entries the frame's depth does not have.
    static std::string entryText(int entry, int colourCount);
    void invert(PainterState& state);
    void clear(PainterState& state);
    void ok(PainterState& state);
    void cancel(PainterState& state);
};

// "Brush Effects".
struct BrushEffectsWindow {
    int fxType = 0;          // "None", "Smooth/Blur", "Transparency/Tint"
    bool allBrush = true;    // "All brush"
    int opacity = 50;        // slider 0 ... 100
    int direction = 4;       // "Left to right" ... "Centre outwards"
    std::string from = "100", to = "0";

    // Reads the "Preferences" entries, applies the stored type as if its
    // button were pressed (so a stored None switches effects off).
    void create(SettingsStore& store, PainterState& state);
    void save(SettingsStore& store) const;
    // Every change: all values go into PainterState; the type button
    // switches effects on (Smooth/Blur, Transparency/Tint) or off (None).
    void chooseType(PainterState& state, int type);
    void changed(PainterState& state) const;
    // Closing the window switches effects off.
    static void close(PainterState& state);

    bool transparencyControlsEnabled() const { return fxType == 2; }
    bool sliderEnabled() const { return fxType == 2 && allBrush; }
    bool directionsEnabled() const { return fxType == 2 && !allBrush; }
    std::string opacityText() const;
    // An edit's text forced into 0 ... 100 as typed.
    static std::string percentText(const std::string& typed);
};

}  // namespace pixmara
