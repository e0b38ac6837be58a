/*
 * Runs four palette commands through one pattern. Each checks the target, refusing alpha palettes
 * (Load and Import through refuseAlphaPalette, Save As and Export through
 * refuseSavingAlphaPalette). It then asks for a file, starting in a folder remembered per command
 * under "Previous Paths", stores the chosen folder, and passes the path to the matching
 * palette-file routine.
 */
#include "formats/PaletteFileDialogs.h"

#include "colour/PaletteFileCommands.h"
#include "formats/FileDialogRequest.h"
#include "platform/FileIO.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Runs the dialog from the folder kept under `entry` and stores the chosen
// folder back; "" when cancelled.
std::string askPaletteFile(PaletteCommandContext& context, SettingsStore& settings, FileDialogRequest request,
                           const char* entry) {
    request.startFolder = settings.getString("Previous Paths", entry, "");
    // A cancelled dialog, or one returning no paths, gives an empty result and leaves the stored
    // folder unchanged; only the first chosen path is used.
    if (!context.prompter.run(request) || request.paths.empty()) return {};
    settings.putString("Previous Paths", entry, request.chosenFolder());
    return request.paths.front();
}

FileDialogRequest openRequest(const char* title, const char* filter) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = title;
    request.filter = filter;
    return request;
}

FileDialogRequest saveRequest(const char* title, const char* filter, const std::string& name) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = title;
    request.filter = filter;
    request.proposedName = name;
    // Save requests ask before overwriting an existing file; open requests never set
    // confirmOverwrite.
    request.confirmOverwrite = true;
    return request;
}

}  // namespace

bool loadPaletteCommand(PaletteCommandContext& context, SettingsStore& settings) {
    if (!context.target.valid() || refuseAlphaPalette(context)) return false;
    const std::string path = askPaletteFile(context, settings, openRequest("Load Palette", kPaletteFileFilter), "Palette Load");
    return !path.empty() && loadPaletteFile(context, path);
}

bool savePaletteAsCommand(PaletteCommandContext& context, SettingsStore& settings) {
    if (!context.target.valid() || refuseSavingAlphaPalette(context)) return false;
    const std::string path =
        askPaletteFile(context, settings, saveRequest("Save Palette", kPaletteFileFilter, "Untitled"), "Palette Save As");
    // savePaletteFile returns a string, and an empty one counts as failure.
    return !path.empty() && !savePaletteFile(context, path).empty();
}

bool importPaletteCommand(PaletteCommandContext& context, SettingsStore& settings) {
    if (!context.target.valid() || refuseAlphaPalette(context)) return false;
    const std::string path =
        askPaletteFile(context, settings, openRequest("Import Palette", kPaletteImportFilter), "Palette Import");
    return !path.empty() && importPaletteFile(context, path);
}

bool exportPaletteCommand(PaletteCommandContext& context, SettingsStore& settings) {
    if (!context.target.valid() || refuseSavingAlphaPalette(context)) return false;
    std::string path =
        askPaletteFile(context, settings, saveRequest("Export Palette", kPaletteExportFilter, "Untitled.gpl"), "Palette Export");
    if (path.empty()) return false;
    // A name typed without an extension is written as a GIMP palette.
    if (platform::extensionOf(path).empty()) path += ".gpl";
    return exportPaletteFile(context, path);
}

}  // namespace pixmara
