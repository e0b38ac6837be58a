#pragma once
// The palette commands that ask for a file: Load Palette (33602), Save
// Palette As (33601) and our own Import Palette... / Export Palette....
// Each asks through the file dialog with its own folder under
// "Previous Paths", then runs the flow of colour/PaletteFileCommands.h.

#include "colour/PaletteCommands.h"

namespace pixmara {

class SettingsStore;

inline constexpr const char* kPaletteFileFilter = "PAL Files (*.pal)|*.pal|All Files (*.*)|*.*|";
inline constexpr const char* kPaletteImportFilter =
    "Palette Files (*.gpl, *.pal, *.act, *.hex)|*.gpl;*.pal;*.act;*.hex|GIMP Palette (*.gpl)|*.gpl|"
    "JASC-PAL (*.pal)|*.pal|Adobe Color Table (*.act)|*.act|Hex List (*.hex)|*.hex|All Files (*.*)|*.*|";
inline constexpr const char* kPaletteExportFilter =
    "GIMP Palette (*.gpl)|*.gpl|JASC-PAL (*.pal)|*.pal|Adobe Color Table (*.act)|*.act|Hex List (*.hex)|*.hex|";

bool loadPaletteCommand(PaletteCommandContext& context, SettingsStore& settings);
bool savePaletteAsCommand(PaletteCommandContext& context, SettingsStore& settings);
bool importPaletteCommand(PaletteCommandContext& context, SettingsStore& settings);
bool exportPaletteCommand(PaletteCommandContext& context, SettingsStore& settings);

}  // namespace pixmara
