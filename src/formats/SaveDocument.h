#pragma once
// Writing a document (or one of its frames) to a file in the format its
// extension names in the table of formats, and TIM2 for names ending in
// ".tm2.bmp". A layered frame is written as its compiled image. Reports its
// own failures.

#include <optional>
#include <string>

#include "anim/AviSave.h"
#include "settings/SettingsStore.h"
#include "formats/FileFormats.h"
#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

namespace pixmara {

struct SaveDocumentRequest {
    int frame = 0;               // the frame written by single-image formats
    bool single = false;         // only that frame, also for GIF, ICO and CUR
    bool showProgress = true;
    bool batchRunning = false;   // a batch save shows no "No Layers Visible"
    bool customJpegQuality = false;  // the Save As choice of a custom JPEG quality
    std::optional<int> jpegQuality;  // a JPEG quality given beforehand, 1 to 100 (the converter)
    bool keepPhotoMetadata = true;   // a photo's EXIF and colour profile go into JPEG (and the profile into PNG)
    bool everyFrameItHolds = false;  // every frame in formats that hold several (TIFF pages; the converter)
    // An AVI's codec given beforehand (the converter); otherwise the user chooses.
    std::optional<AviCompression> aviCompression;
};

// Writes atomically: on any failure the old file stays as it was, and the
// user sees "Save Failed" unless another message was shown already.
bool saveDocument(CAnimDoc& doc, const std::string& path, const SaveDocumentRequest& request,
                  platform::Prompter& prompter, platform::Progress& progress, SettingsStore& settings);

// Builds the codec image of one frame: its main image (for a layered frame
// the compiled image, which the caller has brought up to date), nominal
// depth, palette, transparent index (the background reference) or colour,
// delay from the frame rate, and for the formats that keep it the alpha
// plane. With copyMainImage false the pixels are left empty (the caller
// lends the main image instead).
bool codecImageFromFrame(const CAnimDoc& doc, const AnimFrame& frame, const FileFormat& format, CodecImage& image,
                         bool copyMainImage = true);

}  // namespace pixmara
