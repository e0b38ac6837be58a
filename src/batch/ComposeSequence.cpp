/*
 * Builds a new animation from a list of files, one frame each. composeAnimationSequence shows the
 * sequence form of the file-list dialog until a confirmed list passes its check. It then hands the
 * paths to buildComposedSequence, which loads them as frames.
 */
#include "batch/ComposeSequence.h"

#include "batch/BatchDocument.h"
#include "batch/BatchFileList.h"

namespace pixmara {

std::unique_ptr<CAnimDoc> buildComposedSequence(const std::vector<std::string>& paths, platform::Prompter& prompter,
                                                platform::Progress& progress) {
    auto doc = std::make_unique<CAnimDoc>();
    // A true result brings the notice after all files are loaded; the document is returned either
    // way.
    if (loadFilesAsFrames(*doc, paths, prompter, progress))
        prompter.message("Input Animation File Found",
                         "One of the chosen files was a file containing animation.\nThe first animation frame from "
                         "this file will be used.",
                         platform::Icon::Information);
    return doc;
}

std::unique_ptr<CAnimDoc> composeAnimationSequence(platform::Prompter& prompter, platform::Progress& progress,
                                                   SettingsStore& settings) {
    BatchFileListDialog list;
    list.form = BatchFileListDialog::Form::Sequence;
    list.add = [&prompter, &settings](BatchFileListDialog& d) { addFilesThroughDialog(d, prompter, settings); };
    list.accept = [&prompter](const BatchFileListDialog& d) { return acceptBatchFileList(d, prompter); };
    // The window checks the list on OK; a scripted answer is checked here too.
    while (true) {
        if (!prompter.run(list)) return nullptr;
        // A list the check refuses shows the dialog again rather than ending the command; only a
        // false answer from run gives nothing.
        if (acceptBatchFileList(list, prompter)) break;
    }
    return buildComposedSequence(list.paths, prompter, progress);
}

}  // namespace pixmara
