/*
 * Runs the palette file commands once a path has been chosen, showing every refusal and error
 * through the context's Prompter. Load and Save work on Pixmara's own .pal through PaletteFile;
 * Import and Export handle the other formats through PaletteFormats. Loading and importing refuse
 * an alpha plane with the alter message, write into the target and then announce the change
 * through paletteChanged and coloursChanged. Saving and exporting only read the target.
 */
#include "colour/PaletteFileCommands.h"

#include <vector>

#include "colour/PaletteFile.h"
#include "colour/PaletteFormats.h"
#include "platform/FileIO.h"
#include "platform/Prompter.h"

namespace pixmara {

namespace {

using platform::Icon;

void cannotOpen(const PaletteCommandContext& context, const std::string& path, platform::ReadFault fault) {
    // readFaultSentence supplies the text that follows the blank line, taken from the read fault.
    context.prompter.message("File Opening Error",
                             "Error - Could not open file " + path + ".\n\n" + platform::readFaultSentence(fault),
                             Icon::Warning);
}

// A palette file is a few kilobytes at most; a larger file is read no
// further than this and refused as no palette.
constexpr uint64_t kPaletteReadLimit = uint64_t(1) << 20;

void cannotSave(const PaletteCommandContext& context, const std::string& path) {
    context.prompter.message("File Saving Error", "Error - Could not save file " + path + ".", Icon::Warning);
}

void notPalette(const PaletteCommandContext& context, const std::string& text) {
    context.prompter.message("Load Aborted", "Cannot load palette.\n" + text, Icon::Warning);
}

void announce(const PaletteCommandContext& context) {
    // The palette flag goes first, then the references' callback; either may be unset.
    if (context.paletteChanged) context.paletteChanged();
    if (context.coloursChanged) context.coloursChanged();
}

}  // namespace

bool refuseSavingAlphaPalette(const PaletteCommandContext& context) {
    if (!context.target.alphaPlane()) return false;
    context.prompter.message(kAlphaPaletteCaption, kAlphaPaletteSaveText, Icon::Information);
    return true;
}

// No alpha check here; refuseSavingAlphaPalette is called before the save dialog.
std::string savePaletteFile(const PaletteCommandContext& context, const std::string& chosenPath) {
    const std::string path = withPaletteExtension(chosenPath);
    // All 256 entries are written, whatever the target's valid count.
    const std::vector<uint8_t> bytes = encodePaletteFile(context.target.colours());
    if (!platform::writeFileAtomically(path, bytes)) {
        cannotSave(context, path);
        return {};
    }
    return path;
}

bool loadPaletteFile(PaletteCommandContext& context, const std::string& chosenPath) {
    if (refuseAlphaPalette(context)) return false;
    const std::string path = withPaletteExtension(chosenPath);
    platform::ReadFault fault = platform::ReadFault::None;
    const auto bytes = platform::readWholeFile(path, &fault, kPaletteReadLimit);
    // A file over the 1 MiB limit is reported as not a palette rather than as an open error.
    if (!bytes && fault == platform::ReadFault::TooLarge) {
        notPalette(context, path + " is not a valid Pixmara palette file.");
        return false;
    }
    if (!bytes) {
        cannotOpen(context, path, fault);
        return false;
    }
    // A file cut short is refused like a foreign one: half a palette is not what was saved.
    const auto colours = decodePaletteFile(*bytes);
    if (!colours) {
        notPalette(context, path + " is not a valid Pixmara palette file.");
        return false;
    }
    context.target.setColours(*colours);
    announce(context);
    return true;
}

bool importPaletteFile(PaletteCommandContext& context, const std::string& path) {
    if (refuseAlphaPalette(context)) return false;
    platform::ReadFault fault = platform::ReadFault::None;
    // Imports read up to 16 MiB (1 << 24 bytes), and the path keeps its own extension, which helps
    // choose the reader.
    const auto bytes = platform::readWholeFile(path, &fault, uint64_t(1) << 24);
    if (!bytes) {
        cannotOpen(context, path, fault);
        return false;
    }
    const PaletteFileRead read = readPaletteColours(*bytes, platform::extensionOf(path));
    switch (read.fault) {
    case PaletteFileRead::Fault::None:
        break;
    case PaletteFileRead::Fault::TooManyColours:
        notPalette(context, path + " holds " + std::to_string(read.colourCount) +
                                " colours; a palette holds at most 256.");
        return false;
    case PaletteFileRead::Fault::NoColours:
        notPalette(context, path + " holds no colours.");
        return false;
    case PaletteFileRead::Fault::NotAPalette:
        notPalette(context, path + " is not a palette file Pixmara can read\n"
                                   "(GIMP .gpl, JASC-PAL, Adobe .act, .hex or Pixmara .pal).");
        return false;
    }
    // Only the entries read are set: with 16 colours read into a 256-colour palette, entries 16 to
    // 255 keep their colours.
    for (size_t i = 0; i < read.colours.size(); ++i) context.target.setColour(int(i), read.colours[i]);
    announce(context);
    return true;
}

bool exportPaletteFile(const PaletteCommandContext& context, const std::string& path) {
    const PaletteTarget& t = context.target;
    std::vector<uint32_t> colours;
    // Only the valid entries are exported, for example 16 for a 16-colour image.
    for (int i = 0; i < t.count(); ++i) colours.push_back(t.colour(i));
    const PaletteFormat format = exportFormatForExtension(platform::extensionOf(path));
    std::string name = platform::fileNameOf(path);
    // The extension is dropped to give the palette's name, so "My Colours.gpl" gives "My Colours";
    // a dot at the very front, as in ".gpl", keeps the whole name.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    if (!platform::writeFileAtomically(path, writePaletteColours(colours, format, name))) {
        cannotSave(context, path);
        return false;
    }
    return true;
}

}  // namespace pixmara
