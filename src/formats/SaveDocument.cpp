#include "formats/codecs/ExifOrientation.h"
#include "formats/SaveDocument.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <system_error>

#include "anim/AviDocument.h"
#include "formats/AtomicFileSink.h"
#include "formats/FramePixels.h"
#include "formats/GifSaveOptions.h"
#include "layers/CompiledImage.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

// Runs encode on a worker thread while this thread tells progress that the
// save is still working, a few times a second, so the progress window
// moves and repaints during a long encode. The document is only read
// meanwhile: the window lets no user input through. Without a thread to
// spare the encode runs here.
bool encodeShowingProgress(platform::Progress& progress, const std::function<bool()>& encode) {
    std::future<bool> done;
    try {
        done = std::async(std::launch::async, encode);
    } catch (const std::system_error&) {
        return encode();
    }
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) progress.working();
    return done.get();
}

constexpr const char* kSaveFailedText =
    "Unknown error. Save was not be completed.\nPlease check that the file is not Read Only, then select 'Save "
    "As' and try again.";

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A layered frame is saved as its compiled image, built from what is
// visible now, exactly as a repaint would build it.
void compileForSaving(CAnimDoc& doc, AnimFrame& frame, platform::Prompter& prompter) {
    LayerServices services;
    services.prompter = &prompter;
    invalidateCompiledImage(frame);
    refreshCompiledImage(doc, frame, services);
}

// Makes the first layer visible for the save when none is, and hides it
// again when the save is over.
class FirstLayerShown {
public:
    FirstLayerShown(AnimFrame& frame, bool batchRunning, platform::Prompter& prompter, bool& messageShown) {
        if (frame.layers.empty()) return;
        const bool anyVisible =
            std::any_of(frame.layers.begin(), frame.layers.end(), [](const Layer& l) { return l.visible; });
        if (anyVisible) return;
        if (!batchRunning) {
            prompter.message("No Layers Visible",
                             "You currently have no visible layers selected for an image. The first layer will be "
                             "used.",
                             platform::Icon::Information);
            messageShown = true;
        }
        frame_ = &frame;
        layer_ = &frame.layers.front();
        layer_->visible = true;
    }
    ~FirstLayerShown() {
        if (!layer_) return;
        layer_->visible = false;
        invalidateCompiledImage(*frame_);
    }
    FirstLayerShown(const FirstLayerShown&) = delete;
    FirstLayerShown& operator=(const FirstLayerShown&) = delete;

private:
    AnimFrame* frame_ = nullptr;
    Layer* layer_ = nullptr;
};

// Lends frames' main images to the codec images for the encoding and
// takes them back when the save is over, so big pictures are not copied.
class LentImages {
public:
    LentImages() = default;
    LentImages(const LentImages&) = delete;
    LentImages& operator=(const LentImages&) = delete;
    ~LentImages() { giveBack(); }
    void lend(AnimFrame& frame, CodecImage& image) {
        std::swap(frame.image, image.pixels);
        lent_.push_back({&frame, &image});
    }

private:
    void giveBack() {
        for (auto& [frame, image] : lent_) std::swap(frame->image, image->pixels);
        lent_.clear();
    }
    std::vector<std::pair<AnimFrame*, CodecImage*>> lent_;
};

}  // namespace

bool codecImageFromFrame(const CAnimDoc& doc, const AnimFrame& frame, const FileFormat& format, CodecImage& image,
                         bool copyMainImage) {
    if (frame.image.IsEmpty()) return false;
    const bool trueColour = frame.image.GetBitCount() == 24;
    if (trueColour) image.bitDepth = 24;
    else image.bitDepth = frame.depth <= 1 ? 1 : frame.depth <= 4 ? 4 : 8;
    if (trueColour) {
        image.transparentIndex = -1;
        image.transparentColour = doc.trueColourTable[doc.background];
    } else {
        image.transparentIndex = doc.background;
    }
    const float fps = doc.playback.framesPerSecond;
    image.delay = fps > 0.0f ? int(100.0f / fps) : 0;

    // The main image is the compiled image of a layered frame (see
    // compileForSaving), with the alpha channel applied.
    if (copyMainImage) image.pixels = frame.image;
    if (format.keepsAlpha && frame.hasAlpha && frame.alpha && frame.alpha->Width() == frame.image.Width() &&
        frame.alpha->Height() == frame.image.Height())
        image.alpha = *frame.alpha;
    return true;
}

bool saveDocument(CAnimDoc& doc, const std::string& path, const SaveDocumentRequest& request,
                  platform::Prompter& prompter, platform::Progress& progress, SettingsStore& settings) {
    bool messageShown = false;
    std::string failure;  // the system's reason, when the file was the cause
    std::string target = path;
    auto finish = [&](bool result) {
        if (!result && !messageShown) {
            std::string text = kSaveFailedText;
            if (!failure.empty()) text += "\n\n" + target + ": " + failure;
            prompter.message("Save Failed", text, platform::Icon::Warning);
        }
        return result;
    };

    // Names keep their letter case on Linux; only the comparisons ignore it.
    // A name ending in ".tm2.bmp" asks for a TIM2 texture without the ".bmp".
    const FileFormat* format = nullptr;
    if (endsWith(platform::toLowerAscii(path), ".tm2.bmp")) {
        target = path.substr(0, path.size() - 4);
        format = &fileFormat(FormatId::Tim2);
    } else {
        format = formatForPath(path);
    }
    if (!format) return finish(false);
    if (format->id == FormatId::Avi) {
        // The movie writer reports its own failures.
        AviSaveRequest avi;
        avi.compression = request.aviCompression;
        avi.showProgress = request.showProgress;
        return saveAviDocument(doc, target, avi, prompter, progress);
    }
    if (!format->writable()) return finish(false);

    platform::NullProgress noProgress;
    platform::Progress& shownProgress = request.showProgress ? progress : noProgress;
    if (format->writeDocument) {
        // The document's own format keeps the layers themselves. Frames of
        // a movie still in its file are decoded one at a time for it.
        FileFramesForSaving fileFrames(doc);
        FramePixels pixels;
        pixels.bring = [&](size_t i) { return fileFrames.load(*doc.frames[i]); };
        pixels.giveBack = [&](size_t i) { fileFrames.release(*doc.frames[i]); };
        return finish(writeFileStreamed(
            target, [&](ByteWriter& out) { return format->writeDocument(doc, out, shownProgress, pixels); },
            &failure));
    }

    // The frames to write: every frame where the format keeps them all (or,
    // on request, wherever it can hold several), otherwise the chosen one.
    const bool allFrames =
        !request.single && (format->savesAllFrames || (request.everyFrameItHolds && format->multiImage));
    std::vector<AnimFrame*> frames;
    if (allFrames) {
        for (auto& f : doc.frames) frames.push_back(f.get());
    } else if (AnimFrame* f = doc.FrameAt(request.frame)) {
        frames.push_back(f);
    }
    if (frames.empty()) return finish(false);

    if (format->id == FormatId::Tim2 && frames.front()->image.GetBitCount() <= 8) {
        prompter.message("Cannot Save", "Please convert to True Colour first", platform::Icon::Information);
        messageShown = true;
        return finish(false);
    }

    CodecFile file;
    if (request.keepPhotoMetadata && (format->id == FormatId::Jpeg || format->id == FormatId::Png)) {
        if (doc.photoMetadata.rgbProfile()) file.metadata.icc = doc.photoMetadata.icc;
        // The pixels were turned as the orientation said: the copy says upright.
        if (format->id == FormatId::Jpeg) file.metadata.exif = exifShownUpright(doc.photoMetadata.exif);
    }
    if (format->id == FormatId::Jpeg && request.jpegQuality)
        file.jpegQuality = std::clamp(*request.jpegQuality, 1, 100);
    else if (format->id == FormatId::Jpeg && request.customJpegQuality)
        file.jpegQuality = std::clamp(settings.getInt("Save Options", "Custom JPG Compression", 100), 1, 100);

    shownProgress.start("Saving...", int(frames.size()));
    bool ok = true;
    // Frames of a movie still in its file are decoded for the save (and
    // freed after it, once the lent images are back).
    FileFramesForSaving fileFrames(doc);
    LentImages lent;
    std::vector<std::unique_ptr<FirstLayerShown>> shown;
    file.images.reserve(frames.size());  // lent images are found by address
    for (AnimFrame* frame : frames) {
        if (frame->fromFile && !fileFrames.load(*frame)) {
            ok = false;
            break;
        }
        shown.push_back(std::make_unique<FirstLayerShown>(*frame, request.batchRunning, prompter, messageShown));
        compileForSaving(doc, *frame, prompter);
        file.images.emplace_back();
        CodecImage& image = file.images.back();
        if (!codecImageFromFrame(doc, *frame, *format, image, false)) ok = false;
        else lent.lend(*frame, image);
        // The last step waits for the encoding, which takes most of a big save.
        if (frame != frames.back() || !ok) shownProgress.step();
        if (!ok) break;
    }
    if (!ok) return finish(false);
    struct LastStep {
        platform::Progress& progress;
        ~LastStep() { progress.step(); }
    } lastStep{shownProgress};

    if (format->id == FormatId::Gif) {
        file.comment = "Pixmara";
        if (file.images.size() < 2) {
            file.loopCount = -1;
            file.images.front().disposal = 0;
        } else {
            GifSaveOptionsDialog dialog;
            // The dialog has only OK; closing it any other way abandons the save.
            if (!askGifSaveOptions(prompter, settings, dialog)) return false;
            file.loopCount = gifLoopCount(dialog);
            const int disposal = gifDisposalCode(dialog.disposalChoice);
            for (CodecImage& image : file.images) image.disposal = disposal;
            file.reduceFrames = disposal == 1 && dialog.optimalCompression;
        }
    }

    // Encoded straight into the file: a large picture is not held twice.
    return finish(encodeShowingProgress(shownProgress, [&] {
        return writeFileStreamed(target, [&](ByteWriter& out) { return format->encode(file, out); }, &failure);
    }));
}

}  // namespace pixmara
