// GIF through giflib. Reading gives every frame as the whole picture a
// viewer shows at that moment: frames are placed at their offsets on the
// logical screen and drawn over what the previous frame's disposal left
// (0 and 1 keep it, 2 clears the frame's area, 3 restores what was there
// before). When all frames share one colour table the result is a palette
// image per frame; frames with differing local tables give 24-bit frames.
// Writing takes palette images only.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/codecs/Codecs.h"
#include "formats/codecs/PixelPlanes.h"

namespace pixmara {

namespace {

struct MemoryInput {
    std::span<const uint8_t> data;
    size_t pos = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), in->data.size() - in->pos);
    if (n) std::memcpy(out, in->data.data() + in->pos, n);
    in->pos += n;
    return int(n);
}

int writeToBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<ByteWriter*>(gif->UserData)->write(data, size_t(length));
    return length;
}

struct GifReadCloser {
    void operator()(GifFileType* gif) const {
        int err = 0;
        DGifCloseFile(gif, &err);
    }
};

struct RawColour {
    uint8_t r, g, b;
    bool operator==(const RawColour&) const = default;
};

// One frame as stored: its rectangle, indices, colour table and control block.
struct RawFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<RawColour> colours;
    int disposal = 0, delay = 0, transparent = -1;
};

std::vector<RawColour> coloursOf(const ColorMapObject* map) {
    std::vector<RawColour> out;
    if (!map || !map->Colors) return out;
    const int n = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < n; ++i) out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return out;
}

// Reads every frame's raw data. Sizes are checked against the data: LZW
// cannot expand one byte into more than a few thousand pixels.
bool readRawFrames(GifFileType* gif, size_t dataSize, std::vector<RawFrame>& frames) {
    const std::vector<RawColour> global = coloursOf(gif->SColorMap);
    const uint64_t pixelBudget = uint64_t(dataSize) * 4096 + 65536;
    uint64_t pixelsSoFar = 0;
    RawFrame pending;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return !frames.empty();
        if (type == TERMINATE_RECORD_TYPE) return !frames.empty();
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return !frames.empty();
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) {
                    pending.disposal = std::clamp(gcb.DisposalMode, 0, 3);
                    pending.delay = gcb.DelayTime;
                    pending.transparent = gcb.TransparentColor;
                }
            }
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
        frame.colours = desc.ColorMap ? coloursOf(desc.ColorMap) : global;
        if (frame.colours.empty()) return false;
        frame.indices.assign(size_t(frame.width) * size_t(frame.height), 0);
        std::vector<int> order;
        if (desc.Interlace) {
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
        if (!complete) return false;
        frames.push_back(std::move(frame));
    }
}

bool allShareColours(const std::vector<RawFrame>& frames) {
    for (const auto& f : frames)
        if (f.colours != frames.front().colours) return false;
    return true;
}

// Composition state of the logical screen: a colour per pixel (an index,
// or blue-green-red) and whether the pixel is still transparent.
struct Screen {
    int width = 0, height = 0, bytesPerPixel = 1;
    std::vector<uint8_t> colour;
    std::vector<uint8_t> clear;  // 1 = transparent
};

void drawFrame(Screen& s, const RawFrame& f) {
    const int x0 = std::max(f.left, 0), y0 = std::max(f.top, 0);
    const int x1 = std::min(f.left + f.width, s.width), y1 = std::min(f.top + f.height, s.height);
    const int count = int(f.colours.size());
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = f.indices.data() + size_t(y - f.top) * size_t(f.width) - f.left;
        uint8_t* dst = s.colour.data() + (size_t(y) * size_t(s.width)) * size_t(s.bytesPerPixel);
        uint8_t* clr = s.clear.data() + size_t(y) * size_t(s.width);
        for (int x = x0; x < x1; ++x) {
            const int v = src[x];
            if (v == f.transparent) continue;
            clr[x] = 0;
            if (s.bytesPerPixel == 1) {
                dst[x] = uint8_t(v < count ? v : 0);
            } else {
                const RawColour c = f.colours[size_t(v < count ? v : 0)];
                uint8_t* p = dst + size_t(x) * 3;
                p[0] = c.b, p[1] = c.g, p[2] = c.r;
            }
        }
    }
}

void clearRect(Screen& s, const RawFrame& f) {
    const int x0 = std::max(f.left, 0), y0 = std::max(f.top, 0);
    const int x1 = std::min(f.left + f.width, s.width), y1 = std::min(f.top + f.height, s.height);
    for (int y = y0; y < y1; ++y)
        std::memset(s.clear.data() + size_t(y) * size_t(s.width) + size_t(x0), 1, size_t(std::max(x1 - x0, 0)));
}

bool anyClear(const Screen& s) {
    return std::find(s.clear.begin(), s.clear.end(), uint8_t(1)) != s.clear.end();
}

bool emitIndexed(const Screen& s, const RawFrame& f, int fileTransparent, int background, CodecImage& image) {
    if (!image.pixels.Create(8, s.width, s.height)) return false;
    const int count = int(f.colours.size());
    for (int i = 0; i < count; ++i)
        image.pixels.SetPaletteEntry(i, makeColour(f.colours[size_t(i)].r, f.colours[size_t(i)].g, f.colours[size_t(i)].b));
    int fill = background;
    image.transparentIndex = -1;
    if (anyClear(s)) {
        const int t = f.transparent >= 0 ? f.transparent : fileTransparent;
        if (t >= 0 && t < 256) fill = t, image.transparentIndex = t;
    } else if (f.transparent >= 0 && f.transparent < 256) {
        image.transparentIndex = f.transparent;
    }
    for (int y = 0; y < s.height; ++y) {
        uint8_t* dst = image.pixels.Row(y);
        const uint8_t* src = s.colour.data() + size_t(y) * size_t(s.width);
        const uint8_t* clr = s.clear.data() + size_t(y) * size_t(s.width);
        for (int x = 0; x < s.width; ++x) dst[x] = clr[x] ? uint8_t(fill) : src[x];
    }
    const int usedDepth = paletteDepthFor(count);
    image.bitDepth = std::max(usedDepth, image.transparentIndex >= 16 ? 8 : image.transparentIndex >= 2 ? 4 : 1);
    return true;
}

bool emitTrueColour(const Screen& s, CodecImage& image) {
    if (!image.pixels.Create(24, s.width, s.height)) return false;
    image.bitDepth = 24;
    const bool transparent = anyClear(s);
    if (transparent) {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, s.width, s.height)) return false;
    }
    for (int y = 0; y < s.height; ++y) {
        std::memcpy(image.pixels.Row(y), s.colour.data() + size_t(y) * size_t(s.width) * 3, size_t(s.width) * 3);
        if (!transparent) continue;
        uint8_t* a = image.alpha->Row(y);
        const uint8_t* clr = s.clear.data() + size_t(y) * size_t(s.width);
        for (int x = 0; x < s.width; ++x) a[x] = clr[x] ? 0 : 255;
    }
    return true;
}

}  // namespace

Decoded<CodecFile> decodeGif(std::span<const uint8_t> data) {
    if (data.size() < 13 || std::memcmp(data.data(), "GIF", 3) != 0) return badHeader("GIF: no GIF signature");
    MemoryInput input{data, 0};
    int err = 0;
    std::unique_ptr<GifFileType, GifReadCloser> gif(DGifOpen(&input, readFromMemory, &err));
    if (!gif) return badHeader("GIF: screen descriptor");
    std::vector<RawFrame> frames;
    if (!readRawFrames(gif.get(), data.size(), frames)) return truncated("GIF: frame data damaged or cut short");

    Screen screen;
    screen.width = gif->SWidth, screen.height = gif->SHeight;
    if (screen.width <= 0 || screen.height <= 0) {
        screen.width = frames.front().left + frames.front().width;
        screen.height = frames.front().top + frames.front().height;
    }
    if (!imageSizeAllowed(screen.width, screen.height)) return tooLarge("GIF: logical screen size");
    const uint64_t screenPixels = uint64_t(screen.width) * uint64_t(screen.height);
    if (screenPixels * frames.size() > std::max<uint64_t>(uint64_t(data.size()) * 1024, uint64_t(1) << 26))
        return tooLarge("GIF: frames too many for the file size");
    const bool indexed = allShareColours(frames);
    screen.bytesPerPixel = indexed ? 1 : 3;
    int background = indexed && gif->SBackGroundColor < int(frames.front().colours.size()) ? gif->SBackGroundColor : 0;
    screen.colour.assign(size_t(screenPixels) * size_t(screen.bytesPerPixel), indexed ? uint8_t(background) : 0);
    screen.clear.assign(size_t(screenPixels), 1);
    int fileTransparent = -1;
    for (const auto& f : frames)
        if (f.transparent >= 0) {
            fileTransparent = f.transparent;
            break;
        }

    CodecFile file;
    file.images.reserve(frames.size());
    Screen saved;
    for (const RawFrame& f : frames) {
        if (f.disposal == 3) saved = screen;
        drawFrame(screen, f);
        CodecImage image;
        const bool ok = indexed ? emitIndexed(screen, f, fileTransparent, background, image)
                                : emitTrueColour(screen, image);
        if (!ok) return tooLarge("GIF: frame size");
        image.delay = f.delay;
        image.disposal = f.disposal;
        file.images.push_back(std::move(image));
        if (f.disposal == 2) clearRect(screen, f);
        else if (f.disposal == 3) screen = std::move(saved);
    }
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
        screenWidth = std::max(screenWidth, image.left + image.width());
        screenHeight = std::max(screenHeight, image.top + image.height());
    }
    if (screenWidth > 65535 || screenHeight > 65535) return false;

    int err = 0;
    std::unique_ptr<GifFileType, GifWriteCloser> gif(EGifOpen(&out, writeToBytes, &err));
    if (!gif) return false;
    EGifSetGifVersion(gif.get(), true);
    const MapPtr global = makeMap(file.images.front());
    if (!global) return false;
    if (EGifPutScreenDesc(gif.get(), screenWidth, screenHeight, 8, 0, global.get()) == GIF_ERROR) return false;

    if (file.loopCount >= 0) {
        const uint8_t loop[3] = {1, uint8_t(file.loopCount & 0xFF), uint8_t((file.loopCount >> 8) & 0xFF)};
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
            return false;
    }
    if (!file.comment.empty() && EGifPutComment(gif.get(), file.comment.c_str()) == GIF_ERROR) return false;

    std::vector<GifPixelType> line;
    for (const CodecImage& image : file.images) {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = std::clamp(image.disposal, 0, 3);
        gcb.UserInputFlag = false;
        gcb.DelayTime = std::clamp(image.delay, 0, 65535);
        const int count = 1 << tableBitsFor(image);
        gcb.TransparentColor = image.transparentIndex >= 0 && image.transparentIndex < count ? image.transparentIndex
                                                                                               : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR) return false;

        const MapPtr local = makeMap(image);
        if (!local) return false;
        const bool needsLocal = !sameMap(local.get(), global.get());
        if (EGifPutImageDesc(gif.get(), image.left, image.top, image.width(), image.height(), false,
                             needsLocal ? local.get() : nullptr) == GIF_ERROR)
            return false;
        const int w = image.width();
        line.resize(size_t(w));
        for (int y = 0; y < image.height(); ++y) {
            // giflib masks the line in place, so it gets a copy.
            std::memcpy(line.data(), image.pixels.Row(y), size_t(w));
            if (EGifPutLine(gif.get(), line.data(), w) == GIF_ERROR) return false;
        }
        // giflib forgets (without freeing) a local table when the next
        // image has none, so it is released here once the image is done.
        if (gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
    }
    GifFileType* raw = gif.release();
    return EGifCloseFile(raw, &err) == GIF_OK;
}

}  // namespace pixmara
