/*
 * Backs the composer's file list. It removes rows by index, checks chosen paths by extension
 * before appending them, and wraps the file dialog together with the remembered start folder. The
 * dialog's form picks the caption, the settings entry and the empty-list message, so the batch and
 * sequence forms share every other step.
 */
#include "batch/BatchFileList.h"

#include <algorithm>

#include "formats/FileDialogRequest.h"
#include "platform/FileIO.h"
#include "settings/SettingsStore.h"

namespace pixmara {

namespace {

constexpr const char* kAddFilter =
    "All Files (*.*)|*.*|Pixmara PMX (*.pmx)|*.pmx|BMP Files (*.bmp)|*.bmp|JPEG (*.jpg, *.jpeg)|*.jpg; *.jpeg|"
    "GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|CUR (*.cur)|*.cur|PCX Files (*.pcx)|*.pcx|PNG Files (*.png)|*.png|"
    "TGA Files (*.tga)|*.tga|TIF Files (*.tif, *.tiff)|*.tif; *.tiff|TIFF Files (*.tiff)|*.tiff|"
    "WBMP Files (*.wbmp)|*.wbmp|AVI Files (*.avi)|*.avi|";

}  // namespace

void BatchFileListDialog::remove(const std::vector<int>& rows) {
    // Erasing from the highest row down keeps the lower indices valid. Example: rows {1, 3} on
    // five paths erase index 3, then index 1. Rows out of range are skipped.
    std::vector<int> sorted = rows;
    std::sort(sorted.rbegin(), sorted.rend());
    for (int row : sorted)
        if (row >= 0 && row < int(paths.size())) paths.erase(paths.begin() + row);
}

bool isComposableFile(const std::string& path) {
    const std::string name = platform::fileNameOf(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    // The extension keeps its dot and is lowercased, so "Photo.JPG" matches ".jpg"; a name with no
    // dot is refused above.
    const std::string ext = platform::toLowerAscii(name.substr(dot));
    for (const char* known : {".bmp", ".jpg", ".pmx", ".jpeg", ".gif", ".ico", ".cur", ".png", ".tga", ".wbmp",
                              ".avi", ".tif", ".tiff", ".pcx"})
        if (ext == known) return true;
    return false;
}

bool addChosenFiles(BatchFileListDialog& dialog, const std::vector<std::string>& chosen,
                    platform::Prompter& prompter) {
    for (const std::string& path : chosen) {
        // Stops at the first refused path; paths appended before it stay in the list.
        if (!isComposableFile(path)) {
            prompter.message("Open Failed", "Unrecognized file format.", platform::Icon::Warning);
            return false;
        }
        dialog.paths.push_back(path);
    }
    return true;
}

void addFilesThroughDialog(BatchFileListDialog& dialog, platform::Prompter& prompter, SettingsStore& settings) {
    FileDialogRequest request;
    const bool batch = dialog.form == BatchFileListDialog::Form::Batch;
    const char* folderEntry = batch ? "Batch Create" : "Anim Seq";
    request.title = batch ? "Add To Batch" : "Add To Animation Sequence";
    request.filter = kAddFilter;
    request.allowMultiple = true;
    // Starts in the folder stored under "Previous Paths" for this form, or an empty start folder
    // when none is stored.
    request.startFolder = settings.getString("Previous Paths", folderEntry, "");
    // Cancel or an empty choice leaves both the list and the stored folder untouched.
    if (!prompter.run(request) || request.paths.empty()) return;
    // The folder is remembered once every chosen name was added.
    if (addChosenFiles(dialog, request.paths, prompter))
        settings.putString("Previous Paths", folderEntry, request.chosenFolder());
}

bool acceptBatchFileList(const BatchFileListDialog& dialog, platform::Prompter& prompter) {
    // Only an empty list is refused, with a title and text that depend on the form.
    if (!dialog.paths.empty()) return true;
    if (dialog.form == BatchFileListDialog::Form::Batch)
        prompter.message("Batch Empty", "Please select files for the batch.", platform::Icon::Information);
    else
        prompter.message("Animation Sequence Empty", "Please select files for the animation sequence.",
                         platform::Icon::Information);
    return false;
}

}  // namespace pixmara
