/*
 * Backs the Colour Stencil and Brush Effects tool windows. The stencil window edits the document's
 * per-colour protect flags in place and marks each changed entry in stencilRedraw. It keeps a copy
 * taken at openFor, so cancel can restore the flags, while ok keeps the edits. The effects window
 * reads its values from the store in create and pushes them into the shared settings through
 * changed. save writes them back.
 */
#include "view/ToolWindowsState.h"

#include <algorithm>

#include "settings/SettingsStore.h"
#include "image/CAnimDoc.h"
#include "view/PainterState.h"

namespace pixmara {

// ---- Colour Stencil.

void ColourStencilWindow::openFor(PainterState& state) {
    // This copy is what cancel restores, undoing every flag changed while the window is open.
    if (state.doc) backup = state.doc->colourFlags;
    state.stencilPicking = true;
    open = true;
}

// Cells are 17 wide and 13 high, starting at (12,13), 16 by 16, and numbered down each column. For
// (46,40): column 34/17 = 2, row 27/13 = 2, entry 2*16+2 = 34. Points outside the grid give -1.
int ColourStencilWindow::entryAt(int mx, int my) {
    if (mx < 12 || mx > 283 || my < 13 || my > 220) return -1;
    const int column = (mx - 12) / 17, row = (my - 13) / 13;
    if (column > 15 || row > 15) return -1;
    return column * 16 + row;
}

void ColourStencilWindow::press(PainterState& state, int mx, int my, bool left) {
    const int entry = entryAt(mx, my);
    // Entries past the palette's colour count are ignored, so a 16-colour image accepts only
    // 0..15.
    if (entry < 0 || !state.doc || entry >= state.paletteColourCount()) return;
    // The left button protects a colour (1) and the right button releases it (0).
    state.doc->colourFlags[size_t(entry)] = left ? 1 : 0;
    state.stencilRedraw[size_t(entry)] = 1;
}

std::string ColourStencilWindow::entryText(int entry, int colourCount) {
    if (entry < 0 || entry >= colourCount) return {};
    return "Colour: " + std::to_string(entry);
}

void ColourStencilWindow::invert(PainterState& state) {
    if (!state.doc) return;
    // Every flag is flipped, including flags past the palette's colour count, and every entry is
    // marked for redraw.
    for (int& f : state.doc->colourFlags) f = f ? 0 : 1;
    state.stencilRedraw.fill(1);
}

void ColourStencilWindow::clear(PainterState& state) {
    if (!state.doc) return;
    state.doc->colourFlags.fill(0);
    state.stencilRedraw.fill(1);
}

void ColourStencilWindow::ok(PainterState& state) {
    state.stencilPicking = false;
    open = false;
}

void ColourStencilWindow::cancel(PainterState& state) {
    if (state.doc) state.doc->colourFlags = backup;
    state.stencilPicking = false;
    open = false;
}

// ---- Brush Effects.

namespace {
const std::string kPreferences = "Preferences";
}

// Each stored value is clamped into its range. The transparency bounds are kept as text for their
// edit fields. chooseType then sets the effects switch and copies everything into the shared
// settings.
void BrushEffectsWindow::create(SettingsStore& store, PainterState& state) {
    fxType = std::clamp(store.getInt(kPreferences, "FX Type", 0), 0, 2);
    allBrush = store.getInt(kPreferences, "Transparency Mode", 1) != 0;
    opacity = std::clamp(store.getInt(kPreferences, "FX Opacity", 50), 0, 100);
    from = std::to_string(std::clamp(store.getInt(kPreferences, "Controlled Transparency From", 100), 0, 100));
    to = std::to_string(std::clamp(store.getInt(kPreferences, "Controlled Transparency To", 0), 0, 100));
    direction = std::clamp(store.getInt(kPreferences, "Controlled Type", 4), 0, 4);
    chooseType(state, fxType);
}

void BrushEffectsWindow::save(SettingsStore& store) const {
    store.putInt(kPreferences, "FX Type", fxType);
    store.putInt(kPreferences, "Transparency Mode", allBrush ? 1 : 0);
    store.putInt(kPreferences, "FX Opacity", opacity);
    store.putInt(kPreferences, "Controlled Transparency From", textToInt(from));
    store.putInt(kPreferences, "Controlled Transparency To", textToInt(to));
    store.putInt(kPreferences, "Controlled Type", direction);
}

void BrushEffectsWindow::chooseType(PainterState& state, int type) {
    fxType = std::clamp(type, 0, 2);
    // Type 0 means no effect, so choosing it turns brush effects off.
    state.settings.brushEffectsOn = fxType != 0;
    changed(state);
}

// The text fields hold whatever was typed, so they are converted and clamped on every change:
// "150" becomes 100.
void BrushEffectsWindow::changed(PainterState& state) const {
    state.settings.effects.fxType = fxType;
    state.settings.effects.transparencyMode = allBrush ? 1 : 0;
    state.settings.effects.fxOpacity = std::clamp(opacity, 0, 100);
    state.settings.effects.controlledType = std::clamp(direction, 0, 4);
    state.settings.effects.from = std::clamp(textToInt(from), 0, 100);
    state.settings.effects.to = std::clamp(textToInt(to), 0, 100);
}

// Closing turns effects off but keeps fxType and the other values for the next opening.
void BrushEffectsWindow::close(PainterState& state) { state.settings.brushEffectsOn = false; }

std::string BrushEffectsWindow::opacityText() const { return std::to_string(opacity) + "% opaque"; }

// Clamps typed text for display. Empty text is returned as it is, so the field can be cleared
// while typing. "250" gives "100", "-5" gives "0", and "42" is kept as typed.
std::string BrushEffectsWindow::percentText(const std::string& typed) {
    if (typed.empty()) return typed;
    const int v = textToInt(typed);
    if (v > 100) return "100";
    if (v < 0) return "0";
    return typed;
}

}  // namespace pixmara
