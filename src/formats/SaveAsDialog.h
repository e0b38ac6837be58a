#pragma once
// The values of the "Save As" format dialog, and what OK keeps of them.

#include <optional>
#include <string>

#include "formats/FileDialogRequest.h"
#include "formats/SaveAsRules.h"
#include "platform/Prompter.h"

namespace pixmara {

class CAnimDoc;
class SettingsStore;

struct SaveAsFormatDialog : platform::HumbleDialog {
    // In: what the document holds.
    SaveAsFacts facts;
    // In: the preselected format; out: the chosen one (SaveFormat).
    int format = kFormatPmx;
    // Out: "Save all anim frames seperately" was checked (and enabled).
    bool saveAll = false;
    // In/out: "Custom JPG Compression" and the "Image quality:" text.
    bool customJpeg = false;
    std::string quality = "100";
    // In: whether this build can write AVI files and save frames one by
    // one; a choice that cannot be carried out is not offered.
    bool aviAvailable = true;
    bool frameByFrameAvailable = true;

    const char* dialogName() const override { return "Save As"; }
};

// The section and entry that keep the custom JPEG quality.
inline constexpr const char* kSaveOptionsSection = "Save Options";
inline constexpr const char* kCustomJpegEntry = "Custom JPG Compression";
inline constexpr int kDefaultJpegQuality = 100;

// The dialog's values before it opens: the facts, the preselected format
// (moved to an offered one), the application-wide custom-quality flag and
// the stored quality.
SaveAsFormatDialog makeSaveAsFormatDialog(const SaveAsFacts& facts, int preselected, SettingsStore& store);

// After OK: remembers whether custom JPEG quality was checked and stores the
// quality text's number (kept within 1..100) in "Save Options".
void applySaveAsFormatDialog(const SaveAsFormatDialog& dialog, SettingsStore& store);

// The format choice of Save As for a document whose frames have all been
// visited: computes the facts, preselects the format of the document path,
// runs the dialog and, on OK, applies it. Returns the values on OK.
std::optional<SaveAsFormatDialog> chooseSaveAsFormat(platform::Prompter& prompter, const CAnimDoc& doc, bool isBatch,
                                                     SettingsStore& store, bool isAviDocument = false);

// The name proposed after the format choice: the document path with the
// extension of its file name replaced by the format's.
std::string proposedSaveAsPath(const std::string& documentPath, int format);
// The file dialog request that follows: title "Save", the format's filter,
// asking before overwriting, starting in startFolder when set.
FileDialogRequest saveAsFileRequest(const std::string& documentPath, int format, const std::string& startFolder);
// The chosen name with the format's extension appended when the name's own
// extension (compared in lower case) differs: x.png saved as BMP is x.png.bmp.
std::string withFormatExtension(const std::string& chosenPath, int format);

// The application-wide custom-quality flag the JPEG writer reads; it lasts
// until the dialog next closes with OK.
bool customJpegQualityEnabled();
void setCustomJpegQualityEnabled(bool enabled);
// The stored quality for the custom JPEG encoder (1..100).
int customJpegQuality(SettingsStore& store);

}  // namespace pixmara
