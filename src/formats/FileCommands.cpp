/*
 * Open, Save and Save As, driven through the prompter and the settings store. Open hands each
 * chosen path to the context's openDocument. Save writes a one-frame picture in place and sends
 * anything else to Save As. Save As asks for the format first, then either hands off to the
 * frame-by-frame saver or asks for a name and saves there. Folders are kept under "Previous
 * Paths".
 */
#include "formats/FileCommands.h"

#include "anim/AviDocument.h"
#include "settings/SettingsStore.h"
#include "formats/DocumentLoad.h"
#include "formats/FileDialogRequest.h"
#include "formats/FileFormats.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveAsRules.h"
#include "formats/SaveDocument.h"
#include "platform/FileIO.h"
#include "platform/Video.h"

namespace pixmara {

namespace {

// Saves the document's current frame, reading the custom JPEG quality setting at the time of the
// call.
bool saveInPlace(CAnimDoc& doc, const std::string& path, FileCommandContext& context) {
    SaveDocumentRequest request;
    request.frame = doc.currentFrame;
    request.customJpegQuality = customJpegQualityEnabled();
    return saveDocument(doc, path, request, context.prompter, context.progress, context.settings);
}

}  // namespace

bool openCommand(FileCommandContext& context) {
    FileDialogRequest request = openImagesRequest(context.settings.getString("Previous Paths", "Bitmap Open", ""));
    if (!context.prompter.run(request) || request.paths.empty()) return false;
    context.settings.putString("Previous Paths", "Bitmap Open", request.chosenFolder());
    for (const std::string& path : request.paths) {
        if (!isOpenableExtension(platform::extensionOf(path))) {
            context.prompter.message("Open Failed", "Unrecognized file format.", platform::Icon::Warning);
            return false;
        }
        // openDocument's result is not checked, so a file that fails to open does not stop the
        // ones after it.
        if (context.openDocument) context.openDocument(path);
    }
    return true;
}

bool saveCommand(CAnimDoc& doc, FileCommandContext& context) {
    doc.playback.playing = false;
    // Movies are saved through Save As: AVI asks for its compression, and
    // the other containers are read, not written.
    const FileFormat* format = formatForPath(doc.path);
    const bool movie = format && (format->id == FormatId::Avi || format->id == FormatId::Movie);
    // An untitled one-frame document, or any document with two frames, goes to Save As.
    const bool inPlace = doc.frames.size() < 2 && !movie && !doc.saveAsRequired && !isUntitledPath(doc.path);
    if (!inPlace) return saveAsCommand(doc, context);
    if (!saveInPlace(doc, doc.path, context)) return false;
    doc.setModified(false);
    return true;
}

bool saveAsCommand(CAnimDoc& doc, FileCommandContext& context) {
    doc.playback.playing = false;
    SaveAsFormatDialog format = makeSaveAsFormatDialog(computeSaveAsFacts(doc, doc.isBatch, aviSourceOf(doc) != nullptr),
                                                       saveFormatForPath(doc.path), context.settings);
    format.aviAvailable = !platform::availableVideoCodecs().empty();
    format.frameByFrameAvailable = bool(context.saveFramesSeparately);
    if (!context.prompter.run(format)) return false;
    applySaveAsFormatDialog(format, context.settings);
    // Batches, and animations with save-all chosen, are saved frame by frame with the chosen
    // format's first extension, and no file dialog follows.
    if (context.saveFramesSeparately && (doc.isBatch || format.saveAll))
        return context.saveFramesSeparately(doc, "." + std::string(saveFormatInfo(format.format).extensions[0]));

    FileDialogRequest file =
        saveAsFileRequest(doc.path, format.format, context.settings.getString("Previous Paths", "Bitmap Save As", ""));
    if (!context.prompter.run(file) || file.paths.empty()) return false;
    context.settings.putString("Previous Paths", "Bitmap Save As", file.chosenFolder());
    // The file is written under the name withFormatExtension returns, and that name becomes the
    // document's new path.
    const std::string path = withFormatExtension(file.paths.front(), format.format);

    // The frame's name holds the new path during the save and gets its old name back if saving
    // fails. With no current frame nothing is saved and the path stays unchanged.
    if (AnimFrame* frame = doc.currentFramePtr()) {
        const std::string oldName = frame->name;
        frame->name = path;
        if (!saveInPlace(doc, path, context)) {
            frame->name = oldName;
            return false;
        }
    } else {
        return false;
    }
    doc.path = path;
    doc.setModified(false);
    if (context.titleChanged) context.titleChanged(doc);
    return true;
}

}  // namespace pixmara
