#pragma once
// The toolbar layout as it is kept in the settings store: one record per
// bar in sections "Tools-Bar0", "Tools-Bar1", ..., a summary in
// "Tools-Summary" and the format marker "Tools-Version"/"v7".

#include <string>
#include <vector>

namespace pixmara {

class SettingsStore;

// Control-bar ids of the status bar and the four dock bars.
constexpr int kStatusBarId = 59393;
constexpr int kDockBarTop = 59419;
constexpr int kDockBarRight = 59420;
constexpr int kDockBarLeft = 59421;
constexpr int kDockBarBottom = 59422;

struct BarRecord {
    int barId = 0;
    bool visible = true;
    bool horizontal = true;
    bool floating = false;
    int xPos = -1, yPos = -1;
    int mruWidth = 32767;
    bool docking = false;
    int mruDockId = 0, mruDockLeft = 0, mruDockTop = 0, mruDockRight = 0, mruDockBottom = 0;
    int mruFloatStyle = 0, mruFloatX = 0, mruFloatY = 0;
    std::vector<int> children;  // dock bars: bar ids in rows, 0 separating rows

    bool isDockBar() const { return barId >= kDockBarTop && barId <= kDockBarBottom; }
};

struct BarLayout {
    int screenWidth = 0, screenHeight = 0;
    std::vector<BarRecord> bars;

    const BarRecord* find(int barId) const;
    // The dock bar that lists barId, or 0; `row` and `order` give its place.
    int dockOf(int barId, int* row = nullptr, int* order = nullptr) const;
};

// Writes the built-in layout: status bar, "Tools" on the left, and one top
// row with "Standard", "Image", "Animation", "Brush" and the hidden bar.
void writeDefaultBarLayout(SettingsStore& settings);

// Reads the layout, first writing the built-in one when the format marker
// or the summary is missing.
BarLayout loadBarLayout(SettingsStore& settings);

// Writes every record (entries at their defaults are left out) and the
// summary; records of plain docked bars are written but not counted.
void saveBarLayout(SettingsStore& settings, const BarLayout& layout);

}  // namespace pixmara
