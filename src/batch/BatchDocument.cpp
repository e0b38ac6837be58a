/*
 * Turns chosen files into a batch document. batchConvertFiles shows the file list until it is
 * cancelled or holds files. buildBatchDocument marks a new document as a batch and fills it
 * through loadFilesAsFrames, which reads each file quietly and keeps only its first frame, or a
 * blank picture when reading fails. Messages come in order: one "Loading Error" per failed file
 * during loading, the animation notice after loading, and the "Start Batch Save" hint last.
 */
#include "batch/BatchDocument.h"

#include "anim/AviDocument.h"

#include "batch/BatchFileList.h"
#include "formats/DocumentLoad.h"

namespace pixmara {

namespace {

void blankImage(AnimFrame& frame) {
    frame.image.Create(24, 400, 400);
    frame.depth = 24;
    frame.width = 400;
    frame.height = 400;
}

}  // namespace

bool loadFilesAsFrames(CAnimDoc& doc, const std::vector<std::string>& paths, platform::Prompter& prompter,
                       platform::Progress& progress) {
    const int n = int(paths.size());
    // All n frames are created and counted up front so slot i can be filled in place; the playback
    // range ends at n.
    doc.CreateFrames(n);
    doc.frameCount = n;
    doc.playback.rangeLast = n;
    progress.start("Loading...", n);
    bool anyAnimation = false;
    platform::NullProgress quiet;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<AnimFrame>& slot = doc.frames[size_t(i)];
        // Each file loads with a silent progress, so only the outer "Loading..." bar moves, one
        // step per file.
        Decoded<std::unique_ptr<CAnimDoc>> loaded = readDocumentFile(paths[size_t(i)], quiet);
        // The first frame of a movie leaves its file behind and becomes
        // an ordinary frame, so every command can work on it.
        if (loaded && !(*loaded)->frames.empty() && bringFrameIntoMemory(**loaded, 0)) {
            CAnimDoc& file = **loaded;
            // Only the first frame is moved out; any further frames stay in the loaded document
            // and are not kept.
            anyAnimation = anyAnimation || file.frames.size() > 1;
            slot = std::move(file.frames.front());
        } else {
            prompter.message("Loading Error",
                             "Pixmara cannot load '" + paths[size_t(i)] + "'.\nA blank image will be created instead.",
                             platform::Icon::Warning);
            slot = std::make_unique<AnimFrame>();
            blankImage(*slot);
        }
        // Loaded and blank frames alike are named by their path, which later gives the document
        // its path.
        slot->name = paths[size_t(i)];
        // Once any frame under 8 bits sets the foreground index to 1, nothing here resets it.
        if (slot->depth < 8) doc.foreground = 1;
        progress.step();
    }
    doc.renumberFrames();
    if (!doc.frames.empty()) {
        const std::string& first = doc.frames.front()->name;
        // Example: "/pics/a.bmp" gives "/pics/a.pmx"; a first name of four characters or fewer
        // gives just ".pmx".
        doc.path = (first.size() > 4 ? first.substr(0, first.size() - 4) : std::string()) + ".pmx";
    }
    return anyAnimation;
}

std::unique_ptr<CAnimDoc> buildBatchDocument(const std::vector<std::string>& paths, platform::Prompter& prompter,
                                             platform::Progress& progress) {
    auto doc = std::make_unique<CAnimDoc>();
    doc->isBatch = true;
    const bool anyAnimation = loadFilesAsFrames(*doc, paths, prompter, progress);
    if (anyAnimation)
        prompter.message("Animation File Found In Batch",
                         "One of the chosen files was a file containing animation.\nFor ease of use, batch processing "
                         "only deals with single images.\nTherefore only the first animation frame from this file "
                         "will be used.",
                         platform::Icon::Information);
    prompter.message("Information", "Select 'Start Batch Save' from the Batch Convert Menu when ready.",
                     platform::Icon::Information);
    return doc;
}

std::unique_ptr<CAnimDoc> batchConvertFiles(platform::Prompter& prompter, platform::Progress& progress,
                                            SettingsStore& settings) {
    BatchFileListDialog list;
    list.add = [&prompter, &settings](BatchFileListDialog& d) { addFilesThroughDialog(d, prompter, settings); };
    list.accept = [&prompter](const BatchFileListDialog& d) { return acceptBatchFileList(d, prompter); };
    // The window checks the list on OK; a scripted answer is checked here too.
    while (true) {
        // Cancel returns no document. A list with files breaks out; an empty one has already shown
        // its message, and the list opens again.
        if (!prompter.run(list)) return nullptr;
        if (acceptBatchFileList(list, prompter)) break;
    }
    return buildBatchDocument(list.paths, prompter, progress);
}

}  // namespace pixmara
