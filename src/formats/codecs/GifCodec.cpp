// GIF through giflib. Reading gives every frame as the whole picture a
// viewer shows at that moment, as a palette image with the frame's own
// colour table (GifCompose.cpp). Writing takes palette images only.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/GifCompose.h"
#include "formats/codecs/GifStacking.h"
#include "formats/codecs/PixelPlanes.h"

namespace pixmara {

namespace {

// Read position over the whole file for giflib's input callback.
struct MemoryInput {
    std::span<const uint8_t> data;
    size_t pos = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    // Copies at most what remains, so a read past the end returns fewer bytes than asked, and a
    // negative length reads nothing.
    const size_t n = std::min(size_t(std::max(length, 0)), in->data.size() - in->pos);
    if (n) std::memcpy(out, in->data.data() + in->pos, n);
    in->pos += n;
    return int(n);
}

int writeToBytes(GifFileType* gif, const GifByteType* data, int length) {
    // Reports the full length as written.
    static_cast<ByteWriter*>(gif->UserData)->write(data, size_t(length));
    return length;
}

struct GifReadCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        DGifCloseFile(gif, &err);
    }
};

using gif::RawColour;
using gif::RawFrame;

std::vector<RawColour> coloursOf(const ColorMapObject* map) {
    std::vector<RawColour> out;
    if (!map || !map->Colors) return out;
    // Entries past 256 are ignored; a missing map gives an empty list, which readRawFrames treats
    // as a failed frame.
    const int n = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < n; ++i) out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return out;
}

// Reads every frame's raw data. Sizes are checked against the data: LZW
// cannot expand one byte into more than a few thousand pixels.
bool readRawFrames(GifFileType* gif, size_t dataSize, std::vector<RawFrame>& frames) {
    const std::vector<RawColour> global = coloursOf(gif->SColorMap);
    // Pixels over all frames may not exceed 4096 per input byte plus 65536: a 1000-byte file
    // allows 4,161,536.
    const uint64_t pixelBudget = uint64_t(dataSize) * 4096 + 65536;
    uint64_t pixelsSoFar = 0;
    // Graphics control values apply to the next image only and are reset once it takes them.
    RawFrame pending;
    for (;;) {
        GifRecordType type;
        // A record error or the end of the file keeps the frames read so far; with none read, the
        // read fails.
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return !frames.empty();
        if (type == TERMINATE_RECORD_TYPE) return !frames.empty();
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return !frames.empty();
            // ext[0] is the sub-block's length, and a graphics control block needs four bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) {
                    pending.disposal = std::clamp(gcb.DisposalMode, 0, 3);
                    pending.delay = gcb.DelayTime;
                    pending.transparent = gcb.TransparentColor;
                }
            }
            // The remaining sub-blocks are skipped, so the next record type is read from the right
            // place.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return !frames.empty();
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) return !frames.empty();
        const GifImageDesc& desc = gif->Image;
        RawFrame frame = pending;
        pending = RawFrame();
        frame.left = desc.Left, frame.top = desc.Top, frame.width = desc.Width, frame.height = desc.Height;
        if (!imageSizeAllowed(frame.width, frame.height)) return false;
        pixelsSoFar += uint64_t(frame.width) * uint64_t(frame.height);
        if (pixelsSoFar > pixelBudget) return false;
        // A local table wins, otherwise the global one is used; a frame with neither fails.
        frame.colours = desc.ColorMap ? coloursOf(desc.ColorMap) : global;
        if (frame.colours.empty()) return false;
        frame.indices.assign(size_t(frame.width) * size_t(frame.height), 0);
        std::vector<int> order;
        if (desc.Interlace) {
            // Interlaced rows arrive in four passes. For height 10 the order is 0, 8, 4, 2, 6, 1,
            // 3, 5, 7, 9, and the i-th line read goes to row order[i].
            static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < frame.height; y += step[pass]) order.push_back(y);
        }
        bool complete = true;
        for (int i = 0; i < frame.height; ++i) {
            const int y = desc.Interlace ? order[size_t(i)] : i;
            if (DGifGetLine(gif, frame.indices.data() + size_t(y) * size_t(frame.width), frame.width) == GIF_ERROR) {
                complete = false;
                break;
            }
        }
        // A frame cut short inside its rows fails the whole read, unlike an error between frames.
        if (!complete) return false;
        frames.push_back(std::move(frame));
    }
}

}  // namespace

Decoded<CodecFile> decodeGif(std::span<const uint8_t> data) {
    // Thirteen bytes hold the six-byte signature and version and the seven-byte screen descriptor.
    if (data.size() < 13 || std::memcmp(data.data(), "GIF", 3) != 0) return badHeader("GIF: no GIF signature");
    MemoryInput input{data, 0};
    int err = 0;
    // GifReadCloser closes the reader on every return below.
    std::unique_ptr<GifFileType, GifReadCloser> gif(DGifOpen(&input, readFromMemory, &err));
    if (!gif) return badHeader("GIF: screen descriptor");
    std::vector<RawFrame> frames;
    if (!readRawFrames(gif.get(), data.size(), frames)) return truncated("GIF: frame data damaged or cut short");

    gif::ScreenInfo screen;
    screen.width = gif->SWidth, screen.height = gif->SHeight;
    // Without a screen size, the first frame's extent is used.
    if (screen.width <= 0 || screen.height <= 0) {
        screen.width = frames.front().left + frames.front().width;
        screen.height = frames.front().top + frames.front().height;
    }
    if (!imageSizeAllowed(screen.width, screen.height)) return tooLarge("GIF: logical screen size");
    const uint64_t screenPixels = uint64_t(screen.width) * uint64_t(screen.height);
    // Composed frames each cover the whole screen, so their total is bounded by 1024 pixels per
    // file byte, or by 2^26 for small files.
    if (screenPixels * frames.size() > std::max<uint64_t>(uint64_t(data.size()) * 1024, uint64_t(1) << 26))
        return tooLarge("GIF: frames too large for the file's size");
    // A background index outside the first frame's table becomes 0.
    screen.background = gif->SBackGroundColor < int(frames.front().colours.size()) ? gif->SBackGroundColor : 0;
    auto images = gif::composeFrames(frames, screen);
    if (!images) return badHeader("GIF: frames cannot be composed");
    CodecFile file;
    file.images = std::move(*images);
    return file;
}

namespace {

struct GifWriteCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        EGifCloseFile(gif, &err);
    }
};

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using MapPtr = std::unique_ptr<ColorMapObject, MapDeleter>;

// GIF tables hold a power of two entries: 2 for depth 1, 16 for depths up to 4, and 256 otherwise.
int tableBitsFor(const CodecImage& image) {
    return image.bitDepth <= 1 ? 1 : image.bitDepth <= 4 ? 4 : 8;
}

MapPtr makeMap(const CodecImage& image) {
    const int count = 1 << tableBitsFor(image);
    MapPtr map(GifMakeMapObject(count, nullptr));
    if (!map) return map;
    for (int i = 0; i < count; ++i) {
        const uint32_t c = image.pixels.GetPaletteEntry(i);
        map->Colors[i] = {colourRed(c), colourGreen(c), colourBlue(c)};
    }
    return map;
}

bool sameMap(const ColorMapObject* a, const ColorMapObject* b) {
    if (a->ColorCount != b->ColorCount) return false;
    for (int i = 0; i < a->ColorCount; ++i)
        if (a->Colors[i].Red != b->Colors[i].Red || a->Colors[i].Green != b->Colors[i].Green ||
            a->Colors[i].Blue != b->Colors[i].Blue)
            return false;
    return true;
}

}  // namespace

bool encodeGif(const CodecFile& file, ByteWriter& out) {
    if (file.images.empty()) return false;
    int screenWidth = 0, screenHeight = 0;
    for (const CodecImage& image : file.images) {
        if (image.pixels.GetBitCount() != 8 || image.bitDepth > 8) return false;  // palette images only
        if (image.left < 0 || image.top < 0 || image.left > 65535 || image.top > 65535) return false;
        // The logical screen covers every image at its offset.
        screenWidth = std::max(screenWidth, image.left + image.width());
        screenHeight = std::max(screenHeight, image.top + image.height());
    }
    if (screenWidth > 65535 || screenHeight > 65535) return false;

    int err = 0;
    std::unique_ptr<GifFileType, GifWriteCloser> gif(EGifOpen(&out, writeToBytes, &err));
    if (!gif) return false;
    // Asks for GIF89, the version that graphics control and application extensions belong to.
    EGifSetGifVersion(gif.get(), true);
    // The first image's table becomes the global table, so that image is written without a local
    // one.
    const MapPtr global = makeMap(file.images.front());
    if (!global) return false;
    // Colour resolution 8 and background index 0.
    if (EGifPutScreenDesc(gif.get(), screenWidth, screenHeight, 8, 0, global.get()) == GIF_ERROR) return false;

    if (file.loopCount >= 0) {
        // NETSCAPE2.0 loop block: sub-block id 1, then a little-endian 16-bit count; a negative
        // loopCount writes no block.
        const uint8_t loop[3] = {1, uint8_t(file.loopCount & 0xFF), uint8_t((file.loopCount >> 8) & 0xFF)};
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
            return false;
    }
    if (!file.comment.empty() && EGifPutComment(gif.get(), file.comment.c_str()) == GIF_ERROR) return false;

    // A single picture is written as it is; animation frames go through
    // the screen they are stacked on.
    std::optional<gif::StackedFrames> stacked;
    // The stacked screen spans the whole logical screen.
    if (file.images.size() > 1) stacked.emplace(screenWidth, screenHeight);
    std::vector<GifPixelType> line;
    for (const CodecImage& image : file.images) {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = std::clamp(image.disposal, 0, 3);
        gcb.UserInputFlag = false;
        gcb.DelayTime = std::clamp(image.delay, 0, 65535);
        const int count = 1 << tableBitsFor(image);
        // A transparent index outside the image's table is dropped.
        int transparent = image.transparentIndex >= 0 && image.transparentIndex < count ? image.transparentIndex : -1;
        if (stacked) {
            stacked->begin(image, count, transparent, file.reduceFrames);
            // The stacking may choose another transparent index, and the control block written
            // below carries whichever it returns.
            transparent = stacked->transparentIndex();
        }
        gcb.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR) return false;

        const MapPtr local = makeMap(image);
        if (!local) return false;
        // A local table is written only when it differs from the global one.
        const bool needsLocal = !sameMap(local.get(), global.get());
        if (EGifPutImageDesc(gif.get(), image.left, image.top, image.width(), image.height(), false,
                             needsLocal ? local.get() : nullptr) == GIF_ERROR)
            return false;
        const int w = image.width();
        line.resize(size_t(w));
        for (int y = 0; y < image.height(); ++y) {
            // giflib masks the line in place, so it gets a copy.
            std::memcpy(line.data(), image.pixels.Row(y), size_t(w));
            // stacked->row may rewrite the copied line before it is written.
            if (stacked) stacked->row(y, line.data());
            if (EGifPutLine(gif.get(), line.data(), w) == GIF_ERROR) return false;
        }
        // giflib forgets (without freeing) a local table when the next
        // image has none, so it is released here once the image is done.
        if (gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        // Each image's stacking runs begin, then row for every line, then end with the clamped
        // disposal mode.
        if (stacked) stacked->end(gcb.DisposalMode);
    }
    // Released first so the deleter does not close the writer a second time; the close's result is
    // what the call returns.
    GifFileType* raw = gif.release();
    return EGifCloseFile(raw, &err) == GIF_OK;
}

}  // namespace pixmara
