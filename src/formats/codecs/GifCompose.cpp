/*
 * Replays decoded GIF frames on a logical screen and emits one screen-sized picture after each
 * frame is drawn. For each pixel the screen keeps an index plus a table number. The table number
 * is the first frame whose colour table is equal, so it also indexes `frames`. Indexed output is
 * tried first: IndexedEmitter turns each pixel into an entry of the current frame's palette,
 * appending foreign colours as needed. If any frame would need more than 256 entries, the whole
 * replay is run again as 24-bit pictures. Disposal 2 clears the frame's rectangle after its
 * picture is emitted, and disposal 3 restores a copy taken before drawing.
 */
#include "formats/codecs/GifCompose.h"

#include <algorithm>
#include <cstring>

#include "formats/codecs/PixelPlanes.h"

namespace pixmara::gif {

namespace {

// Table number of a pixel that no frame covers, either from the start or after a disposal-2 clear;
// such pixels get the fill index, or black with alpha 0.
constexpr uint16_t kClear = 0xFFFF;

// The logical screen: per pixel an index and the colour table it belongs
// to (the number of the first frame holding that table), or kClear.
struct Screen {
    int width = 0, height = 0;
    std::vector<uint8_t> index;
    std::vector<uint16_t> table;
};

// Frames with equal colour tables share one table number.
std::vector<uint16_t> tableNumbers(const std::vector<RawFrame>& frames) {
    // Compares each frame against all earlier ones, so it is quadratic in frame count. For
    // example, if frame 2's colours equal frame 0's, the numbers for three frames are {0, 1, 0}.
    std::vector<uint16_t> numbers(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        numbers[i] = uint16_t(i);
        for (size_t j = 0; j < i; ++j)
            if (frames[j].colours == frames[i].colours) {
                numbers[i] = numbers[j];
                break;
            }
    }
    return numbers;
}

template <typename Fn>
void forEachRow(const Screen& s, const RawFrame& f, Fn fn) {
    // Clips the frame rectangle to the screen. For example, left -5 and width 20 on a 100-wide
    // screen give columns 0 to 14. A frame wholly outside gives an empty row range or x0 >= x1, so
    // callers do nothing.
    const int x0 = std::max(f.left, 0), y0 = std::max(f.top, 0);
    const int x1 = std::min(f.left + f.width, s.width), y1 = std::min(f.top + f.height, s.height);
    for (int y = y0; y < y1; ++y) fn(y, x0, x1);
}

void drawFrame(Screen& s, const RawFrame& f, uint16_t table) {
    const int count = int(f.colours.size());
    forEachRow(s, f, [&](int y, int x0, int x1) {
        // Biased so that src[x] is the frame's pixel at screen column x. With left 10, src[10] is
        // the first index of the frame row.
        const uint8_t* src = f.indices.data() + size_t(y - f.top) * size_t(f.width) - f.left;
        const size_t row = size_t(y) * size_t(s.width);
        for (int x = x0; x < x1; ++x) {
            const int v = src[x];
            // Pixels equal to the frame's transparent index leave the screen as it was; a
            // transparent value of -1 never matches a byte.
            if (v == f.transparent) continue;
            // Indices past the end of the frame's table are drawn as entry 0, the same fallback
            // the emitters use.
            s.index[row + size_t(x)] = uint8_t(v < count ? v : 0);
            s.table[row + size_t(x)] = table;
        }
    });
}

void clearRect(Screen& s, const RawFrame& f) {
    forEachRow(s, f, [&](int y, int x0, int x1) {
        std::fill_n(s.table.begin() + ptrdiff_t(size_t(y) * size_t(s.width) + size_t(x0)), x1 - x0, kClear);
    });
}

bool anyClear(const Screen& s) { return std::find(s.table.begin(), s.table.end(), kClear) != s.table.end(); }

// Builds the frame's own palette image. Colours shown from other tables
// are looked up in the frame's table, or appended to it; false when they
// do not fit in 256 entries.
class IndexedEmitter {
public:
    // Keeps references to `frames` and `tables`, so both must outlive the emitter, as they do in
    // replay. `fill` is the index written for cleared pixels.
    IndexedEmitter(const std::vector<RawFrame>& frames, const std::vector<uint16_t>& tables, int fill)
        : frames_(frames), tables_(tables), fill_(fill) {}

    bool emit(const Screen& s, size_t frameNumber, CodecImage& image) {
        const RawFrame& f = frames_[frameNumber];
        const uint16_t own = tables_[frameNumber];
        if (!image.pixels.Create(8, s.width, s.height)) return false;
        palette_ = f.colours;
        // The cache is rebuilt for every frame because palette_ differs per frame. Table numbers
        // are frame numbers, so frames × 256 slots cover every table/index pair; -1 means not yet
        // mapped.
        remap_.assign(frames_.size() * 256, -1);
        for (int y = 0; y < s.height; ++y) {
            uint8_t* dst = image.pixels.Row(y);
            const size_t row = size_t(y) * size_t(s.width);
            for (int x = 0; x < s.width; ++x) {
                const uint16_t table = s.table[row + size_t(x)];
                const uint8_t index = s.index[row + size_t(x)];
                if (table == own) dst[x] = index;
                else if (table == kClear) dst[x] = uint8_t(fill_);
                else if (!lookUp(table, index, dst[x])) return false;
            }
        }
        for (size_t i = 0; i < palette_.size(); ++i)
            image.pixels.SetPaletteEntry(int(i), makeColour(palette_[i].r, palette_[i].g, palette_[i].b));
        image.bitDepth = paletteDepthFor(int(palette_.size()));
        return true;
    }

private:
    // Maps an index from another table into palette_ once per frame and caches the result. A
    // failed append leaves -1 and makes emit fail, which in turn sends replay to true colour.
    bool lookUp(uint16_t table, uint8_t index, uint8_t& out) {
        int16_t& known = remap_[size_t(table) * 256 + index];
        if (known < 0) {
            const std::vector<RawColour>& from = frames_[table].colours;
            const RawColour colour = from[index < from.size() ? index : 0];
            known = find(colour);
            if (known < 0) known = append(colour);
            if (known < 0) return false;
        }
        out = uint8_t(known);
        return true;
    }
    // The lowest entry of that colour, the fill index only as a last resort.
    int16_t find(const RawColour& colour) const {
        int16_t fillMatch = -1;
        for (size_t i = 0; i < palette_.size(); ++i) {
            if (!(palette_[i] == colour)) continue;
            // Prefers any entry other than the fill index. With red at entries 3 and 7 and fill 3,
            // the result is 7; if red is only at 3, the result is 3.
            if (int(i) != fill_) return int16_t(i);
            fillMatch = int16_t(i);
        }
        return fillMatch;
    }
    int16_t append(const RawColour& colour) {
        // When fill equals the palette length, a black placeholder takes that slot, so the colour
        // lands after it. For example, fill 10 with 10 entries puts black at 10 and the colour at
        // 11.
        if (int(palette_.size()) == fill_) palette_.push_back(RawColour{0, 0, 0});  // keep the fill index free
        // The check comes after the placeholder, so the placeholder alone can fill entry 255 and
        // leave no room.
        if (palette_.size() >= 256) return -1;
        palette_.push_back(colour);
        return int16_t(palette_.size() - 1);
    }

    const std::vector<RawFrame>& frames_;
    const std::vector<uint16_t>& tables_;
    int fill_;
    std::vector<RawColour> palette_;
    std::vector<int16_t> remap_;  // per table and index: the entry in palette_
};

// Takes each colour from the table its pixel was drawn with and stores it as blue, green, red. An
// alpha plane is made only if some pixel is clear; clear pixels become black with alpha 0.
bool emitTrueColour(const Screen& s, const std::vector<RawFrame>& frames, CodecImage& image) {
    if (!image.pixels.Create(24, s.width, s.height)) return false;
    image.bitDepth = 24;
    const bool transparent = anyClear(s);
    if (transparent) {
        image.alpha.emplace();
        if (!createAlphaPlane(*image.alpha, s.width, s.height)) return false;
    }
    for (int y = 0; y < s.height; ++y) {
        uint8_t* dst = image.pixels.Row(y);
        uint8_t* a = transparent ? image.alpha->Row(y) : nullptr;
        const size_t row = size_t(y) * size_t(s.width);
        for (int x = 0; x < s.width; ++x, dst += 3) {
            const uint16_t table = s.table[row + size_t(x)];
            if (table == kClear) {
                dst[0] = dst[1] = dst[2] = 0;
                a[x] = 0;
                continue;
            }
            const std::vector<RawColour>& colours = frames[table].colours;
            const uint8_t index = s.index[row + size_t(x)];
            const RawColour c = colours[index < colours.size() ? index : 0];
            dst[0] = c.b, dst[1] = c.g, dst[2] = c.r;
        }
    }
    return true;
}

// Replays the frames, emitting one picture per frame; nullopt when a
// palette overflows (indexed) or memory runs out.
std::optional<std::vector<CodecImage>> replay(const std::vector<RawFrame>& frames, const ScreenInfo& info,
                                            bool indexed) {
    const std::vector<uint16_t> tables = tableNumbers(frames);
    const size_t pixels = size_t(info.width) * size_t(info.height);
    // Every pixel starts clear with index 0, so the first frame shows fill wherever it does not
    // draw.
    Screen screen{info.width, info.height, std::vector<uint8_t>(pixels, 0), std::vector<uint16_t>(pixels, kClear)};

    // Cleared areas show the transparent index the file declares first;
    // without one, the screen's background colour.
    int fileTransparent = -1;
    for (const auto& f : frames)
        if (f.transparent >= 0) {
            fileTransparent = f.transparent;
            break;
        }
    // The first frame that declares a transparent index decides the fill for all frames. For
    // example, frames with transparent -1 and then 5 give fill 5; with none, the fill is the
    // screen's background index.
    const int fill = fileTransparent >= 0 && fileTransparent < 256 ? fileTransparent : info.background;
    IndexedEmitter emitter(frames, tables, fill);

    std::vector<CodecImage> images;
    images.reserve(frames.size());
    Screen saved;
    for (size_t i = 0; i < frames.size(); ++i) {
        const RawFrame& f = frames[i];
        // Copied before drawing so that disposal 3 brings back the screen as it was before this
        // frame.
        if (f.disposal == 3) saved = screen;
        drawFrame(screen, f, tables[i]);
        CodecImage image;
        if (indexed) {
            if (!emitter.emit(screen, i, image)) return std::nullopt;
            image.transparentIndex = fileTransparent >= 0 && fileTransparent < 256 ? fileTransparent : -1;
        } else if (!emitTrueColour(screen, frames, image)) {
            return std::nullopt;
        }
        image.delay = f.delay;
        image.disposal = f.disposal;
        images.push_back(std::move(image));
        // Disposal is applied after the picture is emitted, so it only shows in the next frame's
        // picture.
        if (f.disposal == 2) clearRect(screen, f);
        else if (f.disposal == 3) screen = std::move(saved);
    }
    if (indexed) {
        // One nominal depth for all frames, deep enough for the transparent index.
        const int t = images.front().transparentIndex;
        // For example, t = 20 gives 8, t = 3 gives 4, and t = -1 or 1 gives 1; the depth is then
        // raised to the deepest frame. `images` is non-empty because composeFrames rejects an
        // empty frame list.
        int depth = t >= 16 ? 8 : t >= 2 ? 4 : 1;
        for (const CodecImage& image : images) depth = std::max(depth, image.bitDepth);
        for (CodecImage& image : images) image.bitDepth = depth;
    }
    return images;
}

}  // namespace

// Either every picture is indexed or every picture is 24-bit, because the second replay starts
// again from the first frame.
std::optional<std::vector<CodecImage>> composeFrames(const std::vector<RawFrame>& frames, const ScreenInfo& screen) {
    if (frames.empty()) return std::nullopt;
    if (auto images = replay(frames, screen, true)) return images;
    return replay(frames, screen, false);
}

}  // namespace pixmara::gif
