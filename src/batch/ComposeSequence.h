#pragma once
// "Compose Animation Sequen&ce...": a new animation with one frame per file
// chosen in the "Animation Sequencer" list, each frame the file's first
// picture.

#include <memory>
#include <string>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

// Loads the files into a new animation; when any file held several
// pictures, "Input Animation File Found" follows the loading.
std::unique_ptr<CAnimDoc> buildComposedSequence(const std::vector<std::string>& paths, platform::Prompter& prompter,
                                                platform::Progress& progress);

// The whole command: the list in its sequence form, then the document;
// nothing on Cancel.
std::unique_ptr<CAnimDoc> composeAnimationSequence(platform::Prompter& prompter, platform::Progress& progress,
                                                   SettingsStore& settings);

}  // namespace pixmara
