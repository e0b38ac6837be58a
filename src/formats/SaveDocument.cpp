#include "formats/SaveDocument.h"

#include <algorithm>
#include <cmath>

#include "formats/AtomicFileSink.h"
#include "formats/GifSaveOptions.h"
#include "formats/Tim2.h"
#include "formats/codecs/PixelPlanes.h"
#include "formats/pmx/PmxWriter.h"
#include "layers/Compositing.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

constexpr const char* kSaveFailedText =
    "Unknown error. Save was not be completed.\nPlease check that the file is not Read Only, then select 'Save "
    "As' and try again.";

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// PNG, ICO, CUR, TIFF, TGA and PCX keep the alpha channel.
bool keepsAlpha(KitFormat format) {
    return format == KitFormat::Png || format == KitFormat::Ico || format == KitFormat::Tiff ||
           format == KitFormat::Tga || format == KitFormat::Pcx;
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
        layer_ = &frame.layers.front();
        layer_->visible = true;
    }
    ~FirstLayerShown() {
        if (layer_) layer_->visible = false;
    }
    FirstLayerShown(const FirstLayerShown&) = delete;
    FirstLayerShown& operator=(const FirstLayerShown&) = delete;

private:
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
    void lend(AnimFrame& frame, KitImage& image) {
        std::swap(frame.image, image.pixels);
        lent_.push_back({&frame, &image});
    }

private:
    void giveBack() {
        for (auto& [frame, image] : lent_) std::swap(frame->image, image->pixels);
        lent_.clear();
    }
    std::vector<std::pair<AnimFrame*, KitImage*>> lent_;
};

bool writeBytes(const std::string& path, const ByteWriter& out) {
    return platform::writeFileAtomically(path, out.bytes());
}

bool saveTim2(CAnimDoc& doc, const std::string& tm2Path, int frameIndex, platform::Prompter& prompter,
              bool& messageShown) {
    AnimFrame* frame = doc.FrameAt(frameIndex);
    if (!frame) return false;
    if (frame->image.GetBitCount() <= 8) {
        prompter.message("Cannot Save", "Please convert to True Colour first", platform::Icon::Information);
        messageShown = true;
        return false;
    }
    ByteWriter out;
    return writeTim2(*frame, out) && writeBytes(tm2Path, out);
}

}  // namespace

bool kitImageFromFrame(const CAnimDoc& doc, const AnimFrame& frame, KitFormat format, KitImage& image,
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

    const bool withAlpha = frame.hasAlpha && frame.alpha && keepsAlpha(format);
    if (withAlpha && trueColour && !frame.layers.empty()) {
        // The layers composed, with the alpha channel applied.
        BuildCompiledImage(doc, frame, image.pixels, true);
        if (image.pixels.Width() != frame.image.Width() || image.pixels.Height() != frame.image.Height())
            return false;
    } else if (copyMainImage) {
        image.pixels = frame.image;
    }
    if (withAlpha && frame.alpha->Width() == frame.image.Width() && frame.alpha->Height() == frame.image.Height())
        image.alpha = *frame.alpha;
    return true;
}

bool saveDocument(CAnimDoc& doc, const std::string& path, const SaveDocumentRequest& request,
                  platform::Prompter& prompter, platform::Progress& progress, SettingsStore& settings) {
    // Names keep their letter case on Linux; only the comparisons ignore it.
    const std::string lower = platform::toLowerAscii(path);
    const std::string ext = platform::extensionOf(path);
    bool messageShown = false;
    bool ok = false;

    auto finish = [&](bool result) {
        if (!result && !messageShown) prompter.message("Save Failed", kSaveFailedText, platform::Icon::Warning);
        return result;
    };

    if (endsWith(lower, ".tm2.bmp"))
        return finish(saveTim2(doc, path.substr(0, path.size() - 4), request.frame, prompter, messageShown));
    if (ext == "avi") return false;  // AVI documents are written by the video subsystem.
    if (ext == "pmx") return finish(writePmxFile(doc, path));

    const KitFormat format = kitFormatForExtension(ext);
    if (format == KitFormat::Unknown) return finish(false);

    KitFile file;
    if (format == KitFormat::Jpeg && request.customJpegQuality)
        file.jpegQuality = std::clamp(settings.getInt("Save Options", "Custom JPG Compression", 100), 1, 100);

    // GIF and ICO keep every frame; a cursor file holds the chosen frame
    // only, as the Save As dialog tells the user.
    const bool allFrames = !request.single && (format == KitFormat::Gif || (format == KitFormat::Ico && ext == "ico"));
    std::vector<AnimFrame*> frames;
    if (allFrames) {
        for (auto& f : doc.frames) frames.push_back(f.get());
    } else if (AnimFrame* f = doc.FrameAt(request.frame)) {
        frames.push_back(f);
    }
    if (frames.empty()) return finish(false);

    if (request.showProgress) progress.start("Saving...", int(frames.size()));
    ok = true;
    LentImages lent;
    file.images.reserve(frames.size());  // lent images are found by address
    for (AnimFrame* frame : frames) {
        FirstLayerShown shown(*frame, request.batchRunning, prompter, messageShown);
        file.images.emplace_back();
        KitImage& image = file.images.back();
        if (!kitImageFromFrame(doc, *frame, format, image, false)) ok = false;
        else if (image.pixels.IsEmpty()) lent.lend(*frame, image);
        if (request.showProgress) progress.step();
        if (!ok) break;
    }
    if (!ok) return finish(false);

    if (format == KitFormat::Gif) {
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
            for (KitImage& image : file.images) image.disposal = disposal;
            file.reduceFrames = disposal == 1 && dialog.optimalCompression;
        }
    }
    if (format == KitFormat::Ico) file.cursor = ext == "cur";

    // Encoded straight into the file: a large picture is not held twice.
    return finish(writeFileStreamed(path, [&](ByteWriter& out) { return encodeKitFile(format, file, out); }));
}

}  // namespace pixmara
