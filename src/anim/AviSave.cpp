/*
 * Writes a document's frames into an AVI file through the platform video writer. saveAviDocument
 * runs its checks in order before any file is created: no overwriting of the movie the frames are
 * read from, a non-empty document, a codec from the request or the dialog, and one shape for every
 * frame. It then writes each frame in turn. Frames still in a movie are decoded by
 * FileFramesForSaving and given back after writing, and other frames have their layers and alpha
 * compiled first. Any failure after the writer exists shows one warning and returns false.
 */
#include "anim/AviSave.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "anim/AviDocument.h"
#include "layers/CompiledImage.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

using platform::Icon;
using platform::VideoCodec;

constexpr const char* kSameNameCaption = "Cannot Save To Same AVI File Name";
constexpr const char* kSameNameText =
    "Due to the nature and variation of AVI files, it is unwise to overwrite an AVI.\nPlease choose another file "
    "name.";
constexpr const char* kCautionText =
    "You now need to choose a codec for saving the AVI.\nSome choices may cause loss of image quality, so if you "
    "wish to load the animation back into Pixmara in it's original state,\nmake sure you save the images first, or "
    "choose the 'Full Frames (no compression)' option.\nAlso note that some codecs may not support certain formats, "
    "so if your chosen one fails, just choose another.";
constexpr const char* kFramesDifferText =
    "Every frame of an AVI has the size and colour depth of the first frame.\nPlease give all frames the same size "
    "and colour depth before saving as an AVI.";

// False when the names are different files or cannot be compared (for instance one does not
// exist), so a target that does not exist yet never matches.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// Saving over the movie the frames are read from would pull the file from
// under them: refused whether the name is the document's own or another
// name (a link) for the same file.
bool overwritesItsMovie(const CAnimDoc& doc, const std::string& target) {
    // The plain name match also needs the file to exist: a document path with no file behind it is
    // no reason to refuse.
    if (target == doc.path && platform::fileExists(target)) return true;
    const AviSource* source = aviSourceOf(doc);
    return source && sameFile(target, source->path());
}

// The size and depth a frame is written with, without decoding it.
struct FrameShape {
    int width = 0, height = 0, bits = 0;
    bool operator==(const FrameShape&) const = default;
};

// A frame whose pixels are not loaded (still in its movie) reports its recorded size and depth.
// Any depth other than 24 counts as 8, so frames of smaller palette depths compare equal to 8-bit
// ones.
FrameShape shapeOf(const AnimFrame& frame) {
    if (frame.image.IsEmpty()) return {frame.width, frame.height, frame.depth == 24 ? 24 : 8};
    return {frame.image.Width(), frame.image.Height(), frame.image.GetBitCount() == 24 ? 24 : 8};
}

// Layers and the alpha channel go into the main image as a repaint would.
void compileForSaving(CAnimDoc& doc, AnimFrame& frame, platform::Prompter& prompter) {
    // A frame with no layers and no alpha is written from its image as it stands.
    if (frame.layers.empty() && !frame.hasAlpha) return;
    LayerServices services;
    services.prompter = &prompter;
    // The compiled image is marked stale before the refresh so that the refresh rebuilds it from
    // the frame's current layers.
    invalidateCompiledImage(frame);
    refreshCompiledImage(doc, frame, services);
}

bool writeImage(platform::VideoWriter& writer, COXDIB& image) {
    // Palette entries are turned into 0x00RRGGBB for the writer; a 24-bit image gets no table at
    // all.
    uint32_t colours[256] = {};
    const bool palette = image.GetBitCount() != 24;
    if (palette)
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = image.GetPaletteEntry(i);
            colours[i] = (uint32_t(colourRed(c)) << 16) | (uint32_t(colourGreen(c)) << 8) | colourBlue(c);
        }
    // Hands the writer row 0 together with the stride negated, and the colour table only for
    // palette images.
    return writer.writeFrame({image.Row(0), -ptrdiff_t(image.Stride()), palette ? colours : nullptr});
}

std::optional<AviCompression> askCompression(platform::Prompter& prompter) {
    // The Caution message comes before the dialog every time, even when there turns out to be no
    // codec to offer.
    prompter.message("Caution", kCautionText, Icon::Information);
    AviCompressionDialog dialog;
    dialog.codecs = platform::availableVideoCodecs();
    // No codec to offer and a dismissed dialog both count as Cancel, and the caller then returns
    // false with no message.
    if (dialog.codecs.empty() || !prompter.run(dialog)) return std::nullopt;
    // A choice outside the list is also Cancel. Quality is held to 1..100, so 0 becomes 1 and 150
    // becomes 100.
    if (dialog.choice < 0 || dialog.choice >= int(dialog.codecs.size())) return std::nullopt;
    return AviCompression{dialog.codecs[size_t(dialog.choice)], std::clamp(dialog.quality, 1, 100)};
}

}  // namespace

const char* aviCodecTitle(VideoCodec codec) {
    switch (codec) {
        case VideoCodec::Raw: return "Full Frames (no compression)";
        case VideoCodec::Ffv1: return "FFV1 (lossless)";
        case VideoCodec::HuffYuv: return "HuffYUV (lossless)";
        case VideoCodec::Mjpeg: return "Motion JPEG";
        case VideoCodec::Mpeg4: return "MPEG-4 Part 2";
    }
    // Reached only for a value outside the listed codecs.
    return "";
}

AviRate aviRateFor(float framesPerSecond) {
    const double x = framesPerSecond;
    // Zero, negative rates, NaN (which fails x > 0) and rates too large for an int all fall back
    // to the default 15 / 1.
    if (!(x > 0.0) || x >= double(INT_MAX)) return {};
    const double whole = std::trunc(x);
    const double fraction = x - whole;
    if (fraction > 0.0) {
        // The scale is the fraction's reciprocal cut to a whole number. 12.5 has fraction 0.5,
        // giving scale 2 and rate 25. 29.97 has fraction 0.97, giving scale 1 and rate 29, so it
        // is written as 29 / 1.
        const double scale = std::trunc(1.0 / fraction);
        const double rate = std::trunc(x * scale);
        if (scale >= 1.0 && rate >= 1.0 && rate < double(INT_MAX)) return {int(rate), int(scale)};
    }
    // Whole rates give n / 1. A small rate whose fractional path fails ends here: 0.3 gives scale
    // 3 but rate 0, so it becomes 15 / 1.
    return {whole >= 1.0 ? int(whole) : 15, 1};
}

std::string aviFileName(const std::string& path) {
    // "clip" becomes "clip.avi"; a name whose extension is already avi is kept as given.
    return platform::extensionOf(path) == "avi" ? path : path + ".avi";
}

bool saveAviDocument(CAnimDoc& doc, const std::string& path, const AviSaveRequest& request,
                     platform::Prompter& prompter, platform::Progress& progress, std::string* written) {
    const std::string target = aviFileName(path);
    // Both the name to be written and the name as given are checked, since ".avi" may have been
    // added to the given one.
    if (overwritesItsMovie(doc, target) || overwritesItsMovie(doc, path)) {
        prompter.message(kSameNameCaption, kSameNameText, Icon::Information);
        return false;
    }
    // An empty document gives false with no message and no file.
    if (doc.frames.empty()) return false;
    const AviRate rate = aviRateFor(doc.playback.framesPerSecond);

    // The codec is chosen before any file exists, so Cancel leaves none.
    std::optional<AviCompression> compression = request.compression;
    if (!compression) {
        compression = askCompression(prompter);
        if (!compression) return false;
    }

    // Every frame must match the first frame's shape, checked without decoding anything, before
    // the file is created.
    const FrameShape shape = shapeOf(*doc.frames.front());
    for (const auto& frame : doc.frames)
        if (!(shapeOf(*frame) == shape)) {
            prompter.message("Cannot Save", kFramesDifferText, Icon::Information);
            return false;
        }

    // Every failure from here on shows this same warning.
    auto fail = [&prompter] {
        prompter.message("Error", "Error: Could not save file.", Icon::Warning);
        return false;
    };
    platform::VideoWriteSettings settings;
    settings.width = shape.width;
    settings.height = shape.height;
    // Any depth other than 24 is written as a palette stream.
    settings.palette = shape.bits != 24;
    settings.rate = rate.rate;
    settings.scale = rate.scale;
    settings.codec = compression->codec;
    settings.quality = compression->quality;
    std::unique_ptr<platform::VideoWriter> writer = platform::createAviWriter(target, settings);
    if (!writer) return fail();

    platform::NullProgress noProgress;
    platform::Progress& shown = request.showProgress ? progress : noProgress;
    shown.start("Saving...", int(doc.frames.size()));
    // On an early return the destructor steps the progress through the frames not yet done, so its
    // count is completed however the loop ends.
    struct Finish {
        platform::Progress& progress;
        int left;
        ~Finish() {
            while (left-- > 0) progress.step();
        }
    } finish{shown, int(doc.frames.size())};
    // Declared after Finish so it is destroyed first: file frames still decoded are given back
    // before the progress is completed.
    FileFramesForSaving fileFrames(doc);
    for (auto& owned : doc.frames) {
        AnimFrame& frame = *owned;
        if (frame.fromFile) {
            // A frame still in the movie is decoded with the save's own decoder, leaving the
            // views' decoder where it is.
            if (!fileFrames.load(frame)) return fail();
        } else {
            compileForSaving(doc, frame, prompter);
        }
        // The compiled image may differ from the recorded size when layers
        // were refused: the first frame's shape holds for every frame.
        if (frame.image.IsEmpty() || !(shapeOf(frame) == shape) || !writeImage(*writer, frame.image)) return fail();
        // Freed right after writing, so at most one file frame holds pixels for the save at a
        // time; this is a no-op for in-memory frames.
        fileFrames.release(frame);
        shown.step();
        // Counted down so that Finish adds no extra steps after a full run.
        --finish.left;
    }
    // The file is complete only once finish succeeds, and written is set only then.
    if (!writer->finish()) return fail();
    if (written) *written = target;
    return true;
}

}  // namespace pixmara
