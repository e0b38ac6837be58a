#pragma once
// Load Palette, Save Palette As, Import Palette... and Export Palette...
// once the file has been chosen: the refusals, the file work and every
// message. The dialogs that choose the file are the caller's.

#include <string>

#include "colour/PaletteCommands.h"

namespace pixmara {

// Save Palette As on an alpha channel: our own wording, the caption of the alter message.
inline constexpr const char* kAlphaPaletteSaveText =
    "The alpha channel has a fixed palette of greys.\nIt cannot be saved as a palette file.";

// Before the save dialogs: true (after the message) for an alpha channel.
bool refuseSavingAlphaPalette(const PaletteCommandContext& context);

// ".pal" is appended unless present; the 256 entries of the image palette
// (or the colour table) are written. Returns the path written, or "" after
// the "File Saving Error" message.
std::string savePaletteFile(const PaletteCommandContext& context, const std::string& chosenPath);
// Reads our .pal into all 256 entries. False (after the message) when the
// file cannot be read or is not a Pixmara palette of full length.
bool loadPaletteFile(PaletteCommandContext& context, const std::string& chosenPath);

// Any palette format: the file's colours fill the first entries, the
// others are left as they are.
bool importPaletteFile(PaletteCommandContext& context, const std::string& path);
// The valid entries (2, 16 or 256) in the format of the name's extension.
bool exportPaletteFile(const PaletteCommandContext& context, const std::string& path);

}  // namespace pixmara
