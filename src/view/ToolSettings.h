#pragma once
// The tool settings every view shares: the tool-bar toggles and the values
// of the tool settings dialogs, with their reading from and writing to the
// settings store.

#include <cstdint>

#include "view/BrushEffects.h"

namespace pixmara {

class SettingsStore;

enum SymmetryStyle : uint8_t { kSymmetryCyclic = 0, kSymmetryMirroredCyclic = 1, kSymmetryTile = 2 };

struct ToolSettings {
    bool symmetryOn = false, scrollPushOn = false, stencilOn = false, brushEffectsOn = false;
    int spraySize = 50, sprayDensity = 750;
    uint8_t symmetryStyle = kSymmetryMirroredCyclic;
    int symmetryPoints = 6, symmetryWidth = 320, symmetryHeight = 200;
    int circleMode = 0, squareMode = 1;  // 0: circles (squares) only
    int magnifyFixed = 5, magnifyType = 7;
    BrushEffectSettings effects;
    bool animatedBrush = false;
    int controlType = 0;  // 0 advance while pasting, 1 after each paste, 2 manual
    int requestedSize = 0;  // frames an animated grab takes; 0: the document's frame count
    bool brushAntiAlias = false, brushBilinear = true;
    int redEyeSaturation = 50, redEyeColourRange = 50;

    // Reads and writes the "Preferences" entries (and "Anim Brush" /
    // "Control Type"); the effect settings go with the Brush Effects window.
    void load(SettingsStore& store);
    void save(SettingsStore& store) const;
};

}  // namespace pixmara
