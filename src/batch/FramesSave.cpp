#include "batch/FramesSave.h"

#include "batch/FramesSaveDialog.h"
#include "formats/SaveDocument.h"
#include "platform/FileIO.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

std::vector<std::string> frameNames(CAnimDoc& doc) {
    std::vector<std::string> names;
    for (const auto& frame : doc.frames) names.push_back(frame->name.empty() ? doc.path : frame->name);
    return names;
}

// Whether an existing file is replaced, remembering "to All" answers.
class OverwriteQuestion {
public:
    explicit OverwriteQuestion(platform::Prompter& prompter) : prompter_(prompter) {}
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

}  // namespace

bool saveFramesSeparately(CAnimDoc& doc, const std::string& extension, FramesSaveContext& context) {
    FramesSaveDialog dialog = makeFramesSaveDialog(frameNames(doc), doc.path, extension, context.settings);
    while (true) {
        if (!context.prompter.run(dialog)) return false;
        if (dialog.anySelected()) break;
        context.prompter.message("Nothing To Save", "Please select images to save.", platform::Icon::Information);
    }
    context.settings.putString("Batch Save", "Path", dialog.savePath);
    context.settings.putInt("Batch Save", "New Name Checkbox", dialog.newNames ? 1 : 0);

    const std::vector<std::string> targets = dialog.targetNames();
    int count = 0;
    for (bool on : dialog.selected) count += on;
    context.progress.start("Saving...", count);
    OverwriteQuestion overwrite(context.prompter);
    bool first = true;
    int stepped = 0;
    platform::NullProgress quiet;
    for (size_t i = 0; i < doc.frames.size() && i < targets.size(); ++i) {
        if (!dialog.selected[i]) continue;
        AnimFrame& frame = *doc.frames[i];
        frame.name = targets[i];
        bool save = true;
        if (platform::fileExists(targets[i])) {
            const FileExistsDialog::Choice choice = overwrite.ask(targets[i]);
            if (choice == FileExistsDialog::Cancel) break;
            save = choice == FileExistsDialog::Yes || choice == FileExistsDialog::YesToAll;
        }
        if (save) {
            SaveDocumentRequest request;
            request.frame = int(i);
            request.single = true;
            request.showProgress = false;
            // The single save's advice is given for the first image only.
            request.batchRunning = !first;
            saveDocument(doc, targets[i], request, context.prompter, quiet, context.settings);
        }
        first = false;
        context.progress.step();
        ++stepped;
    }
    for (; stepped < count; ++stepped) context.progress.step();  // stopped early: close the progress window
    return true;
}

}  // namespace pixmara
