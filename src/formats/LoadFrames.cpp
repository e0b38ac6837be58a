/*
 * Turns a codec's decoded images into document frames and loads a file by picking the decoder from
 * its extension. loadFramesFromFile finds the format row, reads the whole file, decodes it, then
 * calls fillDocumentFromImages. That builds one frame per image with fillFrameFromImage and moves
 * the frames into the document only after every image has succeeded.
 */
#include "formats/LoadFrames.h"

#include <algorithm>

#include "formats/FileFormats.h"
#include "formats/codecs/PixelPlanes.h"
#include "platform/FileIO.h"

namespace pixmara {

bool fillFrameFromImage(AnimFrame& frame, CodecImage image, const std::string& name) {
    const int bits = image.pixels.GetBitCount();
    // Only 8-bit index buffers and 24-bit buffers count as usable pixels; any other buffer depth
    // refuses the image.
    if (bits != 8 && bits != 24) return false;
    if (bits == 24) frame.depth = 24;
    else frame.depth = uint8_t(image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8);
    frame.width = image.width();
    frame.height = image.height();
    frame.name = name;
    // Palette images are already 8-bit index buffers holding the palette.
    frame.image = std::move(image.pixels);

    frame.alpha.reset();
    frame.hasAlpha = false;
    // The alpha plane is kept only when it is 8-bit and matches the frame's width and height;
    // otherwise the frame ends with no alpha.
    if (image.alpha && image.alpha->Width() == frame.width && image.alpha->Height() == frame.height &&
        image.alpha->GetBitCount() == 8) {
        frame.alpha = std::make_unique<COXDIB>(std::move(*image.alpha));
        setGreyRamp(*frame.alpha, 256);
        frame.alpha->flags = kAlphaPlaneFlag;
        frame.hasAlpha = true;
        frame.alphaShown = false;
        frame.alphaForeground = 128;
        frame.alphaBackground = 255;
    }
    frame.layers = std::move(image.layers);
    return true;
}

bool fillDocumentFromImages(CAnimDoc& doc, CodecFile file, const std::string& path, platform::Progress& progress) {
    if (file.images.empty()) return false;
    // Frames are built aside so that a failure leaves the document alone.
    const int count = int(file.images.size());
    const int firstDelay = file.images.front().delay;
    std::vector<std::unique_ptr<AnimFrame>> frames;
    uint8_t foreground = doc.foreground, background = doc.background;
    progress.start("Loading...", count);
    for (int i = 0; i < count; ++i) {
        CodecImage& image = file.images[size_t(i)];
        const int transparent = image.transparentIndex;
        auto frame = std::make_unique<AnimFrame>();
        frame->index = i;
        // Returning here drops the frames built so far, and the document keeps its old frames.
        if (!fillFrameFromImage(*frame, std::move(image), path)) return false;
        frames.push_back(std::move(frame));
        // The background reference becomes the transparent index; the two
        // references stay different.
        const uint8_t oldBackground = background;
        // Worked case: foreground 0 and transparent index 0 make background 0, which equals
        // foreground, so foreground takes the old background. An index outside 0..255, such as -1,
        // gives 0.
        background = uint8_t(transparent >= 0 && transparent < 256 ? transparent : 0);
        if (background == foreground) foreground = oldBackground;
        progress.step();
    }
    doc.frames = std::move(frames);
    doc.photoMetadata = std::move(file.metadata);
    doc.frameCount = count;
    doc.currentFrame = 0;
    doc.foreground = foreground;
    doc.background = background;
    // The delay is taken in hundredths of a second, so a first delay of 10 gives 10 frames per
    // second; a zero or negative delay keeps the old rate.
    if (firstDelay > 0) doc.playback.framesPerSecond = 100.0f / float(firstDelay);
    doc.playback.rangeLast = doc.frameCount;
    return true;
}

Decoded<bool> loadFramesFromFile(CAnimDoc& doc, const std::string& path, platform::Progress& progress) {
    const FileFormat* format = formatForPath(path);
    if (!format || !format->decode)
        return DecodeError{DecodeFault::UnknownFormat, "no image reader for this extension"};
    platform::ReadFault fault;
    auto bytes = platform::readWholeFile(path, &fault);
    if (!bytes) return DecodeError{DecodeFault::NotReadable, platform::describeReadFault(fault)};
    Decoded<CodecFile> file = format->decode(*bytes);
    if (!file) return file.error();
    if (!fillDocumentFromImages(doc, std::move(*file), path, progress))
        return DecodeError{DecodeFault::Unsupported, std::string(format->name) + ": image without usable pixels"};
    return true;
}

}  // namespace pixmara
