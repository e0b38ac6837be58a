#pragma once
// Saving every selected frame of a document to a file of its own (a batch
// save, or an animation saved to a format holding one picture): the
// frames-saving dialog, then one save per selected frame, asking before
// replacing existing files.

#include <string>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

// "File Already Exists" (dialog 133).
struct FileExistsDialog : platform::HumbleDialog {
    enum Choice { Yes, YesToAll, No, NoToAll, Cancel };
    std::string path;
    Choice choice = Cancel;
    std::string text() const { return "File '" + path + "' already exists. Do you want to overwrite it?"; }
    const char* dialogName() const override { return "File Already Exists"; }
};

struct FramesSaveContext {
    platform::Prompter& prompter;
    platform::Progress& progress;
    SettingsStore& settings;
};

// extension with its dot (".png"). True when the dialog was accepted (each
// failed image has shown its own message); false on Cancel.
bool saveFramesSeparately(CAnimDoc& doc, const std::string& extension, FramesSaveContext& context);

}  // namespace pixmara
