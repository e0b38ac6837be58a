#pragma once
// The composer's file list (dialog 161): "Animation Sequencer" collects the
// files of a new animation, its batch form "Batch Convert" those of a new
// batch. Files are added through the file dialog and checked by extension;
// OK refuses an empty list.

#include <functional>
#include <string>
#include <vector>

#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

struct BatchFileListDialog : platform::HumbleDialog {
    enum class Form { Sequence, Batch };
    Form form = Form::Batch;
    std::vector<std::string> paths;  // full paths, in the order added
    // "&Add": asks for files and adds the accepted ones (set by the flow).
    std::function<void(BatchFileListDialog&)> add;
    // "&OK": true when the list may be accepted (else a message was shown).
    std::function<bool(const BatchFileListDialog&)> accept;

    // "&Remove" (the selected rows) and "Re&move All".
    void remove(const std::vector<int>& rows);
    void removeAll() { paths.clear(); }

    // The window's caption: "Animation Sequencer" or "Batch Convert".
    const char* title() const { return form == Form::Batch ? "Batch Convert" : "Animation Sequencer"; }
    const char* dialogName() const override { return "Animation Sequencer"; }
};

// The extensions a batch or a composed sequence may hold.
bool isComposableFile(const std::string& path);

// Adds chosen files in order; the first of another extension stops with
// "Unrecognized file format." ("Open Failed"), the ones before it stay.
// True when every name was added.
bool addChosenFiles(BatchFileListDialog& dialog, const std::vector<std::string>& chosen,
                    platform::Prompter& prompter);

// The file dialog of "&Add": "Add To Batch", starting in and remembering
// "Previous Paths"/"Batch Create"; for a sequence "Add To Animation
// Sequence" and "Anim Seq".
void addFilesThroughDialog(BatchFileListDialog& dialog, platform::Prompter& prompter, SettingsStore& settings);

// OK with an empty list: "Please select files for the batch." ("Batch
// Empty"), or for a sequence "Please select files for the animation
// sequence." ("Animation Sequence Empty").
bool acceptBatchFileList(const BatchFileListDialog& dialog, platform::Prompter& prompter);

}  // namespace pixmara
