/*
 * Saves each selected frame of an animation document to a file of its own. The frames-saving
 * dialog is shown until it is cancelled or accepted with at least one frame selected, and its
 * folder and new-names choice are stored under "Batch Save". Each selected frame is then saved in
 * order. A target that is an existing file equal to one of the frames' own names is skipped and
 * counted. Other existing targets go through an OverwriteQuestion that remembers "to All" answers,
 * and a Cancel there stops the loop. The progress window always gets one step per selected frame,
 * and a summary built from the counts closes the run.
 */
#include "batch/FramesSave.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "batch/FramesSaveDialog.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveDocument.h"
#include "platform/FileIO.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

// Gives each frame's name, or the document path when the frame has none. These are the names the
// targets are checked against, and the dialog's source names are built from them.
std::vector<std::string> frameNames(CAnimDoc& doc) {
    std::vector<std::string> names;
    for (const auto& frame : doc.frames) names.push_back(frame->name.empty() ? doc.path : frame->name);
    return names;
}

// Whether an existing file is replaced, remembering "to All" answers.
class OverwriteQuestion {
public:
    explicit OverwriteQuestion(platform::Prompter& prompter) : prompter_(prompter) {}
    // After Yes to All or No to All, later calls answer without a dialog. A dialog that is closed
    // without an answer gives Cancel and leaves both flags as they were.
    FileExistsDialog::Choice ask(const std::string& path) {
        if (always_) return FileExistsDialog::Yes;
        if (never_) return FileExistsDialog::No;
        FileExistsDialog dialog;
        dialog.path = path;
        if (!prompter_.run(dialog)) return FileExistsDialog::Cancel;
        always_ = dialog.choice == FileExistsDialog::YesToAll;
        never_ = dialog.choice == FileExistsDialog::NoToAll;
        return dialog.choice;
    }

private:
    platform::Prompter& prompter_;
    bool always_ = false, never_ = false;
};

// One file or the same file by another spelling ("a/../a/x.png").
bool sameFile(const std::string& a, const std::string& b) {
    // When equivalent reports false or an error, the tidied full paths are compared instead, so
    // two spellings of one path still match.
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// What the run did, for the summary at its end.
struct SaveCounts {
    int saved = 0, failed = 0, existing = 0, sources = 0, notReached = 0;
};

// plural(3, "image", "images") gives "3 images"; plural(1, ...) gives "1 image".
std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The saved line is always there, even as "Saved 0 images."; each other line appears only when its
// count is not zero.
std::string summaryText(const SaveCounts& c) {
    std::string text = "Saved " + plural(c.saved, "image", "images") + ".";
    if (c.existing) text += "\nSkipped " + std::to_string(c.existing) + ": the file exists and was kept.";
    if (c.sources)
        text += "\nSkipped " + std::to_string(c.sources) +
                ": saving would replace the picture the image came from (choose \"Save images as new sequence\" "
                "or another format).";
    if (c.failed) text += "\n" + plural(c.failed, "image", "images") + " could not be saved.";
    if (c.notReached) text += "\nStopped before " + plural(c.notReached, "image", "images") + ".";
    return text;
}

}  // namespace

bool saveFramesSeparately(CAnimDoc& doc, const std::string& extension, FramesSaveContext& context) {
    FramesSaveDialog dialog = makeFramesSaveDialog(frameNames(doc), doc.path, extension, context.settings);
    while (true) {
        // A Cancel returns false before anything is stored or saved. OK with nothing selected
        // shows a message and reopens the dialog with its values as they were left.
        if (!context.prompter.run(dialog)) return false;
        if (dialog.anySelected()) break;
        context.prompter.message("Nothing To Save", "Please select images to save.", platform::Icon::Information);
    }
    context.settings.putString("Batch Save", "Path", dialog.savePath);
    context.settings.putInt("Batch Save", "New Name Checkbox", dialog.newNames ? 1 : 0);

    const std::vector<std::string> targets = dialog.targetNames();
    // The pictures this batch came from are never offered for replacing:
    // one answer of "Yes to All" would lose the originals.
    const std::vector<std::string> sources = frameNames(doc);
    // The number of selected frames is the progress total and the base from which notReached is
    // worked out.
    int count = 0;
    for (bool on : dialog.selected) count += on;
    context.progress.start("Saving...", count);
    OverwriteQuestion overwrite(context.prompter);
    SaveCounts counts;
    bool first = true;
    int stepped = 0;
    platform::NullProgress quiet;
    // The loop ends at the shorter of the frame list and the target list.
    for (size_t i = 0; i < doc.frames.size() && i < targets.size(); ++i) {
        if (!dialog.selected[i]) continue;
        AnimFrame& frame = *doc.frames[i];
        // A target counts as a source only when a file is there and it is the same file as one of
        // the frame names.
        const bool replacesSource = platform::fileExists(targets[i]) &&
                                    std::any_of(sources.begin(), sources.end(),
                                                [&](const std::string& source) { return sameFile(source, targets[i]); });
        bool save = !replacesSource;
        if (replacesSource) {
            ++counts.sources;
        } else {
            // The frame takes its target name before the question, so it is renamed even when the
            // existing file is kept or the run is cancelled.
            frame.name = targets[i];
            if (platform::fileExists(targets[i])) {
                const FileExistsDialog::Choice choice = overwrite.ask(targets[i]);
                // A Cancel leaves this frame unstepped, so it is counted among those not reached.
                if (choice == FileExistsDialog::Cancel) break;
                save = choice == FileExistsDialog::Yes || choice == FileExistsDialog::YesToAll;
                if (!save) ++counts.existing;
            }
        }
        if (save) {
            SaveDocumentRequest request;
            request.frame = int(i);
            request.single = true;
            request.showProgress = false;
            // The quality chosen in Save As holds for every image of the batch.
            request.customJpegQuality = customJpegQualityEnabled();
            // The single save's advice is given for the first image only.
            request.batchRunning = !first;
            // quiet keeps each single save from showing a progress of its own; only the batch
            // progress advances.
            if (saveDocument(doc, targets[i], request, context.prompter, quiet, context.settings)) ++counts.saved;
            else ++counts.failed;
        }
        first = false;
        context.progress.step();
        ++stepped;
    }
    // With 5 frames selected and a Cancel at the third, stepped is 2 and notReached is 3. The loop
    // below then adds 3 steps to fill the progress.
    counts.notReached = count - stepped;
    for (; stepped < count; ++stepped) context.progress.step();  // stopped early: close the progress window
    context.prompter.message("Batch Save", summaryText(counts), platform::Icon::Information);
    // Returns true even when frames failed or the run stopped at an overwrite question.
    return true;
}

}  // namespace pixmara
