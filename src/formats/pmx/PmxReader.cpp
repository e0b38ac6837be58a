/*
 * Parses PMX bytes: a magic and frame count, then per frame a layer count, an optional
 * current-layer index, the main image record with its colour table, any further layer records each
 * followed by three integers, and an optional grey alpha plane. Counts read from the file are
 * checked against the bytes left, using the smallest possible record sizes, before anything is
 * reserved or allocated. readPmx collects every frame in a local list and only hands them to the
 * document once all have parsed. readPmxFirstFrame parses the first frame into a scratch frame and
 * copies it over only on success.
 */
#include "formats/pmx/PmxReader.h"

#include <memory>
#include <vector>

#include "formats/pmx/PmxFormat.h"
#include "image/ByteStream.h"
#include "platform/FileIO.h"

namespace pixmara {

namespace {

// Smallest possible image record (header and one 4-byte row); used to
// bound counts read from the file before anything is allocated.
constexpr int64_t kMinImageRecord = pmx::kInfoHeaderSize + 4;
// A layer record is an image record plus three 32-bit integers (visible, transparent index,
// opacity): 44 + 12 = 56 bytes at least.
constexpr int64_t kMinLayerRecord = kMinImageRecord + 12;
// A frame record is the 4-byte layer count, one image record and the 1-byte alpha flag: 4 + 44 + 1
// = 49 bytes, so 1000 frames need at least 49000 bytes after the preamble.
constexpr int64_t kMinFrameRecord = 4 + kMinImageRecord + 1;

bool checkMagic(ByteReader& in) {
    uint8_t magic[4];
    if (!in.read(magic, 4)) return false;
    for (int i = 0; i < 4; ++i)
        if (magic[i] != pmx::kMagic[i]) return false;
    return true;
}

// Reads one image record into `image`. 1- and 4-bit records are expanded
// to 8-bit buffers. Returns the record's bit count, or 0 on failure.
int readImageRecord(ByteReader& in, bool withTable, COXDIB& image) {
    uint8_t header[pmx::kInfoHeaderSize];
    if (!in.read(header, sizeof header)) return 0;
    // Assembles a little-endian 32-bit value from four header bytes.
    auto i32At = [&](int at) {
        return int32_t(uint32_t(header[at]) | (uint32_t(header[at + 1]) << 8) |
                       (uint32_t(header[at + 2]) << 16) | (uint32_t(header[at + 3]) << 24));
    };
    const int32_t width = i32At(4), height = i32At(8);
    const int bits = header[14] | (header[15] << 8);
    // Only these depths are accepted; any other bit count fails before sizes are computed.
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return 0;
    if (!imageSizeAllowed(width, height)) return 0;
    const int64_t imageSize = dibStride(width, bits) * height;
    const int entries = withTable ? pmx::tableEntriesFor(bits) : 0;
    // Pixel bytes plus four bytes per table entry must fit in what is left before Create
    // allocates. For an 8-bit record with a table, that is 256 × 4 = 1024 bytes beyond the pixels.
    if (imageSize + int64_t(entries) * 4 > int64_t(in.remaining())) return 0;

    COXDIB result;
    if (!result.Create(bits, width, height)) return 0;
    if (!in.read(result.GetBits(), size_t(imageSize))) return 0;
    // The rows are read in their packed form and only then widened. The returned bit count stays 1
    // or 4 and becomes the frame's depth.
    if ((bits == 1 || bits == 4) && !result.ExpandTo8()) return 0;
    for (int i = 0; i < entries; ++i) {
        uint8_t e[4];
        if (!in.read(e, 4)) return 0;
        // Entries are stored blue, green, red and a spare byte, in the order the writer emits
        // them.
        result.SetPaletteEntry(i, makeColour(e[2], e[1], e[0]));
    }
    // `image` is replaced only here, so a failed read leaves it unchanged.
    image = std::move(result);
    return bits;
}

// Reads one frame record (layers, main image, alpha) into `frame`, which
// must be fresh.
bool readFrame(ByteReader& in, AnimFrame& frame) {
    int32_t layerCount = 0;
    if (!in.i32(layerCount) || layerCount < 0) return false;
    if (layerCount > 0) {
        // Bounds the count before the reserve below.
        if (int64_t(layerCount) * kMinLayerRecord > int64_t(in.remaining())) return false;
        int32_t current = 0;
        if (!in.i32(current)) return false;
        // The current-layer index is present only when there are layers, and it is not
        // range-checked here.
        frame.currentLayer = current;
    }

    const int bits = readImageRecord(in, true, frame.image);
    if (!bits) return false;
    frame.depth = uint8_t(bits);
    frame.width = frame.image.Width();
    frame.height = frame.image.Height();

    frame.layers.reserve(size_t(layerCount));
    for (int32_t j = 0; j < layerCount; ++j) {
        Layer layer;
        if (j == 0) {
            // Layer 0 has no record of its own; it is a copy of the main image just read.
            layer.image = frame.image;
        } else {
            if (!readImageRecord(in, true, layer.image)) return false;
            // Compositing walks every layer with the frame's size.
            if (layer.image.Width() != frame.width || layer.image.Height() != frame.height) return false;
        }
        int32_t visible = 0, transparentIndex = 0, opacity = 0;
        if (!in.i32(visible) || !in.i32(transparentIndex) || !in.i32(opacity)) return false;
        // The transparent index must be -1 to 255 and the opacity 0 to 100; anything else fails
        // the whole frame.
        if (transparentIndex < -1 || transparentIndex > 255 || opacity < 0 || opacity > 100) return false;
        layer.visible = visible != 0;
        layer.transparentIndex = transparentIndex;
        layer.opacity = opacity;
        frame.layers.push_back(std::move(layer));
    }
    if (layerCount > 0) frame.layersLoaded = true;

    uint8_t hasAlpha = 0;
    // The alpha flag must be exactly 0 or 1.
    if (!in.u8(hasAlpha) || hasAlpha > 1) return false;
    if (hasAlpha) {
        int32_t shown = 0;
        uint8_t editing = 0;
        if (!in.i32(shown) || !in.u8(editing)) return false;
        auto alpha = std::make_unique<COXDIB>();
        // An alpha record has no colour table and must be 8-bit.
        if (readImageRecord(in, false, *alpha) != 8) return false;
        if (alpha->Width() != frame.width || alpha->Height() != frame.height) return false;
        // Gives the plane a grey ramp, so entry k is (k, k, k).
        for (int k = 0; k < 256; ++k) alpha->SetPaletteEntry(k, makeColour(uint8_t(k), uint8_t(k), uint8_t(k)));
        alpha->flags = pmx::kAlphaPlaneFlag;
        frame.alpha = std::move(alpha);
        frame.hasAlpha = true;
        frame.alphaShown = shown != 0;
        frame.editingAlpha = editing != 0;
        // These two are fixed values and are not read from the file.
        frame.alphaForeground = 128;
        frame.alphaBackground = 255;
    }
    return true;
}

// Reads the magic and the frame count; with allFrames, checks that the
// data can hold that many frame records.
bool readPreamble(ByteReader& in, int32_t& frameCount, bool allFrames) {
    if (!checkMagic(in) || !in.i32(frameCount) || frameCount < 1) return false;
    // The first-frame readers pass false and skip this check, so a file with a readable first
    // frame still loads even when later frames are cut short.
    return !allFrames || int64_t(frameCount) * kMinFrameRecord <= int64_t(in.remaining());
}

}  // namespace

bool readPmx(std::span<const uint8_t> data, CAnimDoc& doc, platform::Progress* progress) {
    ByteReader in(data);
    int32_t frameCount = 0;
    if (!readPreamble(in, frameCount, true)) return false;

    std::vector<std::unique_ptr<AnimFrame>> frames;
    frames.reserve(size_t(frameCount));
    bool lowDepth = false;
    // If a frame fails and the function returns, the destructor takes the remaining steps.
    pmx::FrameProgress steps(progress, "Loading...", frameCount);
    for (int32_t i = 0; i < frameCount; ++i) {
        auto frame = std::make_unique<AnimFrame>();
        frame->index = i;
        // Returning here leaves `doc` untouched, because the frames are still local.
        if (!readFrame(in, *frame)) return false;
        if (frame->depth < 8) lowDepth = true;
        frames.push_back(std::move(frame));
        steps.step();
    }

    doc.frames = std::move(frames);
    doc.renumberFrames();
    // Keeps the current frame index inside the new frame range, falling back to the first frame.
    if (doc.currentFrame >= doc.frameCount) doc.currentFrame = 0;
    // A depth below 8 comes only from a 1- or 4-bit record.
    if (lowDepth) {
        doc.foreground = 1;
        // The two colour references must differ.
        if (doc.background == 1) doc.background = 0;
    }
    return true;
}

bool readPmxFirstFrame(std::span<const uint8_t> data, AnimFrame& frame, bool& animationFound) {
    ByteReader in(data);
    int32_t frameCount = 0;
    if (!readPreamble(in, frameCount, false)) return false;
    AnimFrame fresh;
    // Parsing into a scratch frame leaves `frame` unchanged on failure.
    if (!readFrame(in, fresh)) return false;
    // This only ever sets the flag; it is never cleared.
    if (frameCount > 1) animationFound = true;

    // Copies field by field, so fields not listed here, such as index, keep the caller's values.
    frame.depth = fresh.depth;
    frame.width = fresh.width;
    frame.height = fresh.height;
    frame.image = std::move(fresh.image);
    frame.alpha = std::move(fresh.alpha);
    frame.layers = std::move(fresh.layers);
    frame.layersLoaded = fresh.layersLoaded;
    frame.currentLayer = fresh.currentLayer;
    frame.hasAlpha = fresh.hasAlpha;
    frame.alphaShown = fresh.alphaShown;
    frame.editingAlpha = fresh.editingAlpha;
    frame.alphaForeground = fresh.alphaForeground;
    frame.alphaBackground = fresh.alphaBackground;
    return true;
}

bool readPmxFirstFrameFile(const std::string& path, AnimFrame& frame, bool& animationFound) {
    // A failed file read yields an empty result, and the function returns false without parsing.
    const auto bytes = platform::readWholeFile(path);
    return bytes && readPmxFirstFrame(*bytes, frame, animationFound);
}

}  // namespace pixmara
