/*
 * Load Brush and Save Brush As. Each fills a file dialog request, asks through askBrushFile with
 * the brush filter and the folder kept under its own settings entry, then passes the chosen path
 * to the brush file flow. Cancelling or choosing nothing returns false before any file is touched.
 */
#include "formats/BrushFileDialogs.h"

#include "formats/FileDialogRequest.h"
#include "settings/SettingsStore.h"
#include "view/BrushFileCommands.h"
#include "view/PainterState.h"

namespace pixmara {

namespace {

// Runs the dialog from the folder kept under `entry` and stores the chosen
// folder back; "" when cancelled.
std::string askBrushFile(platform::Prompter& prompter, SettingsStore& settings, FileDialogRequest request,
                         const char* entry) {
    request.filter = kBrushFileFilter;
    request.startFolder = settings.getString("Previous Paths", entry, "");
    // A cancelled dialog or an empty selection leaves the stored folder as it was.
    if (!prompter.run(request) || request.paths.empty()) return {};
    settings.putString("Previous Paths", entry, request.chosenFolder());
    return request.paths.front();
}

}  // namespace

bool loadBrushCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings) {
    // Without an edited image the command does nothing and shows no dialog.
    if (!state.editedImage()) return false;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = "Load Brush";
    const std::string path = askBrushFile(prompter, settings, request, "Brush Open");
    return !path.empty() && loadBrushFile(state, prompter, path);
}

bool saveBrushAsCommand(PainterState& state, platform::Prompter& prompter, SettingsStore& settings) {
    if (refuseSavingNoBrush(state, prompter)) return false;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = "Save Brush";
    request.proposedName = "Untitled";
    request.confirmOverwrite = true;
    const std::string path = askBrushFile(prompter, settings, request, "Brush Save As");
    // The save counts as done only when saveBrushFile returns a non-empty result.
    return !path.empty() && !saveBrushFile(state, prompter, path).empty();
}

}  // namespace pixmara
