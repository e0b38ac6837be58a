#pragma once
// Writing a document as an AVI movie: the rate from the document's rate,
// every frame in order (frames still in a movie file decoded with a decoder
// of the save's own), the codec chosen in "Choose AVI Compression" or given
// by the caller. Reports its own failures.

#include <optional>
#include <string>
#include <vector>

#include "image/CAnimDoc.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/Video.h"

namespace pixmara {

// "Choose AVI Compression": the codecs offered (Full Frames first) and the
// one chosen, with the quality of the lossy ones (1 to 100).
struct AviCompressionDialog : platform::HumbleDialog {
    const char* dialogName() const override { return "Choose AVI Compression"; }
    std::vector<platform::VideoCodec> codecs;  // in: what this build can write
    int choice = 0;                            // index into codecs
    int quality = 75;
};

// The list text of a codec: "Full Frames (no compression)", "FFV1 (lossless)"...
const char* aviCodecTitle(platform::VideoCodec codec);

struct AviCompression {
    platform::VideoCodec codec = platform::VideoCodec::Raw;
    int quality = 75;
};

// The stream's rate and scale for a document rate: 12.5 gives 25 / 2, a
// whole number n gives n / 1, a rate of 0 or less 15 / 1.
struct AviRate {
    int rate = 15, scale = 1;
};
AviRate aviRateFor(float framesPerSecond);

// The name written: `path` with ".avi" added unless it ends so in any
// letter case; the name keeps its case.
std::string aviFileName(const std::string& path);

struct AviSaveRequest {
    // Given: no "Caution" and no dialog (the converter). Otherwise the user chooses.
    std::optional<AviCompression> compression;
    bool showProgress = true;
};

// Writes the document; on success `written` is the file's name. Cancel in
// the dialog gives false with no message and no file.
bool saveAviDocument(CAnimDoc& doc, const std::string& path, const AviSaveRequest& request,
                     platform::Prompter& prompter, platform::Progress& progress, std::string* written = nullptr);

}  // namespace pixmara
