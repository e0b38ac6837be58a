#pragma once
// "Batch Convert Files": a batch document with one frame per chosen file,
// each holding the file's first picture.

#include <memory>
#include <string>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

class SettingsStore;

// Gives doc one frame per path holding the file's first picture, with the
// "Loading..." progress: a file that cannot be loaded becomes a blank
// 400 x 400 true-colour image after "Loading Error"; a frame under 8 bits
// makes the foreground index 1; the document's path becomes the first
// frame's name with ".pmx" for its last four characters. Returns whether
// any file held more than one picture.
bool loadFilesAsFrames(CAnimDoc& doc, const std::vector<std::string>& paths, platform::Prompter& prompter,
                       platform::Progress& progress);

// Loads the files into a new batch document: a file that cannot be loaded
// becomes a blank 400 x 400 true-colour image after "Loading Error"; a
// file with several pictures gives its first and, after loading,
// "Animation File Found In Batch"; then the "Start Batch Save" hint.
std::unique_ptr<CAnimDoc> buildBatchDocument(const std::vector<std::string>& paths, platform::Prompter& prompter,
                                             platform::Progress& progress);

// The whole command: the file list in its batch form, then the document;
// nothing on Cancel.
std::unique_ptr<CAnimDoc> batchConvertFiles(platform::Prompter& prompter, platform::Progress& progress,
                                            SettingsStore& settings);

}  // namespace pixmara
