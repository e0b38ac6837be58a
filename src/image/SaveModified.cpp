/*
 * Asks whether to save a modified document before it closes, runs Save or Save As on Yes, and
 * clears its modified flag whenever it may close.
 */
#include "image/SaveModified.h"

#include "platform/FileIO.h"

namespace pixmara {

bool SaveModified(CAnimDoc& doc, platform::Prompter& prompter, const SaveFlows& flows) {
    if (!doc.isModified()) return true;
    const auto answer = prompter.ask("Unsaved Changes", "Save changes to " + doc.path + "?",
                                     platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (answer == platform::Answer::Cancel) return false;
    // Yes on an avi path saves nothing, yet still clears the flag below.
    if (answer == platform::Answer::Yes && platform::extensionOf(doc.path) != "avi") {
        const auto& flow = isUntitledPath(doc.path) ? flows.saveAs : flows.save;
        if (!flow || !flow()) return false;
    }
    doc.setModified(false);
    return true;
}

}  // namespace pixmara
