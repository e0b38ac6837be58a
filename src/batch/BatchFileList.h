#pragma once
// The composer's file list (dialog 161) in its batch form, "Batch Convert":
// the files of a new batch, added through the file dialog and checked by
// extension; OK refuses an empty list.

#include <functional>
#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct BatchFileListDialog : platform::HumbleDialog {
    static constexpr const char* kTitle = "Batch Convert";
    std::vector<std::string> paths;  // full paths, in the order added
    // "&Add": asks for files and adds the accepted ones (set by the flow).
    std::function<void(BatchFileListDialog&)> add;
    // "&OK": true when the list may be accepted (else a message was shown).
    std::function<bool(const BatchFileListDialog&)> accept;

    // "&Remove" (the selected rows) and "Re&move All".
    void remove(const std::vector<int>& rows);
    void removeAll() { paths.clear(); }

    const char* dialogName() const override { return "Animation Sequencer"; }
};

// The extensions a batch or a composed sequence may hold.
bool isComposableFile(const std::string& path);

// Adds chosen files in order; the first of another extension stops with
// "Unrecognized file format." ("Open Failed"), the ones before it stay.
void addChosenFiles(BatchFileListDialog& dialog, const std::vector<std::string>& chosen,
                    platform::Prompter& prompter);

// The file dialog of "&Add" ("Add To Batch", starting in and remembering
// "Previous Paths"/"Batch Create").
void addFilesThroughDialog(BatchFileListDialog& dialog, platform::Prompter& prompter, SettingsStore& settings);

// OK with an empty list: "Please select files for the batch." ("Batch Empty").
bool acceptBatchFileList(const BatchFileListDialog& dialog, platform::Prompter& prompter);

}  // namespace pixmara
