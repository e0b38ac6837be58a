#pragma once
// The Open, Save and Save As commands, asking through the prompter.

#include <functional>
#include <string>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct FileCommandContext {
    platform::Prompter& prompter;
    platform::Progress& progress;
    SettingsStore& settings;
    // The application's open-document call; false when the file could not
    // be opened at all.
    std::function<bool(const std::string& path)> openDocument;
    // Rebuilds the titles of the document's views after its path changed.
    std::function<void(CAnimDoc&)> titleChanged;
    // The frame-by-frame save of batches and of animations saved one
    // picture per file; the extension has its dot (".png"). Without it
    // Save As does not offer "Save all anim frames seperately".
    std::function<bool(CAnimDoc&, const std::string& extension)> saveFramesSeparately = {};
};

// Asks for one or more files and opens each; the first name whose
// extension is not an image format stops with "Unrecognized file format."
// (files opened before it stay open). False when cancelled or stopped.
bool openCommand(FileCommandContext& context);

// Saves a one-frame picture in place; anything else goes to Save As.
bool saveCommand(CAnimDoc& doc, FileCommandContext& context);

// Asks for the format and the file name, then saves and takes the new path.
bool saveAsCommand(CAnimDoc& doc, FileCommandContext& context);

}  // namespace pixmara
