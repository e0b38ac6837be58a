/*
 * Builds the Save As format dialog's values, stores what OK keeps, and prepares the file name and
 * file dialog that follow the format choice. chooseSaveAsFormat computes the facts, preselects the
 * format named by the document path, runs the prompter and, only on OK, writes back both the
 * custom JPEG flag and the quality. The flag lives in a process-wide variable that the JPEG writer
 * reads, while the quality goes to the settings store. The format chosen then feeds
 * proposedSaveAsPath, saveAsFileRequest and withFormatExtension.
 */
#include "formats/SaveAsDialog.h"

#include <algorithm>

#include "settings/SettingsStore.h"
#include "image/CAnimDoc.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {
// Held only in memory: it starts false in each run and is not kept in the settings store.
bool customJpegFlag = false;

// Keeps any quality within 1..100, so a stored 0 becomes 1 and 150 becomes 100.
int clampQuality(int quality) { return std::clamp(quality, 1, 100); }
}  // namespace

bool customJpegQualityEnabled() { return customJpegFlag; }
void setCustomJpegQualityEnabled(bool enabled) { customJpegFlag = enabled; }

int customJpegQuality(SettingsStore& store) {
    return clampQuality(store.getInt(kSaveOptionsSection, kCustomJpegEntry, kDefaultJpegQuality));
}

SaveAsFormatDialog makeSaveAsFormatDialog(const SaveAsFacts& facts, int preselected, SettingsStore& store) {
    SaveAsFormatDialog dialog;
    dialog.facts = facts;
    dialog.format = initialSaveFormat(facts, preselected);
    dialog.customJpeg = customJpegQualityEnabled();
    // The edit shows the stored number as it is; only customJpegQuality and
    // applySaveAsFormatDialog clamp it.
    dialog.quality = std::to_string(store.getInt(kSaveOptionsSection, kCustomJpegEntry, kDefaultJpegQuality));
    return dialog;
}

void applySaveAsFormatDialog(const SaveAsFormatDialog& dialog, SettingsStore& store) {
    setCustomJpegQualityEnabled(dialog.customJpeg);
    // Quality text "250" is stored as 100.
    store.putInt(kSaveOptionsSection, kCustomJpegEntry, clampQuality(textToInt(dialog.quality)));
}

std::optional<SaveAsFormatDialog> chooseSaveAsFormat(platform::Prompter& prompter, const CAnimDoc& doc, bool isBatch,
                                                     SettingsStore& store, bool isAviDocument) {
    SaveAsFormatDialog dialog = makeSaveAsFormatDialog(computeSaveAsFacts(doc, isBatch, isAviDocument),
                                                       saveFormatForPath(doc.path), store);
    // On cancel nothing is stored and the custom-quality flag keeps its value.
    if (!prompter.run(dialog)) return std::nullopt;
    applySaveAsFormatDialog(dialog, store);
    return dialog;
}

std::string proposedSaveAsPath(const std::string& documentPath, int format) {
    // Only a dot in the file name starts an extension, not one in a folder name.
    const auto slash = documentPath.rfind('/');
    const auto dot = documentPath.rfind('.');
    // For "/a.b/c" the dot at 2 comes before the slash at 4, so there is no extension and the
    // result is "/a.b/c.bmp" for BMP.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? documentPath.substr(0, dot) : documentPath;
    return stem + "." + saveFormatInfo(format).extensions[0];
}

FileDialogRequest saveAsFileRequest(const std::string& documentPath, int format, const std::string& startFolder) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = "Save";
    request.filter = saveAsFileFilter(format);
    request.proposedName = proposedSaveAsPath(documentPath, format);
    request.confirmOverwrite = true;
    request.startFolder = startFolder;
    return request;
}

std::string withFormatExtension(const std::string& chosenPath, int format) {
    const std::string extension = "." + std::string(saveFormatInfo(format).extensions[0]);
    // With BMP, "x.bmp" is returned unchanged.
    if ("." + platform::extensionOf(chosenPath) == extension) return chosenPath;
    return chosenPath + extension;
}

}  // namespace pixmara
