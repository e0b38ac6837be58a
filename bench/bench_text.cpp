// The Text tool on a 4096 x 4096 image: one hover step (the text preview
// taken off, its backing copied, the text stamped) with a 72-pixel line of
// 40 characters, on true colour and on 256 colours, and building that
// stamp. The text is drawn by a stand-in renderer with letter-like strokes
// and smoothed edges, so the timings are the engine's alone.

#include <benchmark/benchmark.h>

#include <string>

#include "image/CAnimDoc.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextRasteriser.h"
#include "view/PainterState.h"
#include "view/TextCommands.h"
#include "view/TextOptionsDialog.h"

namespace {

using namespace pixmara;

// Each character: a 36-pixel cell with two 8-pixel stems and a bar, the
// stems' outer columns half-blended into the background; measured height
// 84 pixels, as a 72-pixel font measures.
class StrokeRasteriser final : public platform::TextRasteriser {
public:
    std::vector<std::string> families() override { return {"Bench"}; }
    platform::TextBitmap draw(const std::string& text, const platform::TextFont& font, int width, int height,
                              uint32_t fg, uint32_t bg) override {
        platform::TextBitmap b;
        b.width = width, b.height = height;
        b.rgb.resize(size_t(width) * size_t(height) * 3);
        const uint32_t edge = makeColour(uint8_t((colourRed(fg) + colourRed(bg)) / 2),
                                         uint8_t((colourGreen(fg) + colourGreen(bg)) / 2),
                                         uint8_t((colourBlue(fg) + colourBlue(bg)) / 2));
        const int cell = font.size / 2;
        for (int y = 0; y < height; ++y) {
            uint8_t* row = b.rgb.data() + size_t(y) * size_t(width) * 3;
            for (int x = 0; x < width; ++x) {
                const int i = x / cell, c = x % cell;
                uint32_t v = bg;
                if (i < int(text.size()) && y >= 12 && y < 12 + font.size) {
                    const bool stem = (c >= 2 && c < 10) || (c >= 24 && c < 32);
                    const bool bar = y >= 40 && y < 48 && c >= 2 && c < 32;
                    if (stem || bar) v = (c == 2 || c == 31) ? edge : fg;
                }
                row[x * 3] = colourRed(v), row[x * 3 + 1] = colourGreen(v), row[x * 3 + 2] = colourBlue(v);
            }
        }
        b.textWidth = cell * int(text.size());
        b.textHeight = font.size * 7 / 6;
        return b;
    }
};

struct Canvas {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    StrokeRasteriser rasteriser;
    platform::ScriptedPrompter prompter;
    PainterState state;

    explicit Canvas(int depth) {
        frame = doc.CreateFrames(1);
        frame->image.Create(depth, 4096, 4096);
        frame->depth = uint8_t(depth);
        frame->width = frame->height = 4096;
        state.prompter = &prompter;
        state.textRasteriser = &rasteriser;
        state.bind(&doc, frame, nullptr);
        prompter.onDialog<TextOptionsDialog>([](TextOptionsDialog& d) {
            d.text = std::string(40, 'M');
            d.sizeIndex = 72 - TextOptionsDialog::kSmallestSize;
            return true;
        });
        state.chooseTool(ToolId::Text);
    }
};

Canvas& canvas(int depth) {
    static Canvas trueColour(24), palette(8);
    return depth == 24 ? trueColour : palette;
}

void hoverBench(benchmark::State& st, int depth) {
    Canvas& c = canvas(depth);
    const BrushSet& stamp = c.state.engine.text.set(depth == 24);
    if (!stamp.usable()) {
        st.SkipWithError("no text stamp");
        return;
    }
    st.counters["stamp_w"] = stamp.width;
    st.counters["stamp_h"] = stamp.height;
    int x = 800;
    for (auto _ : st) {
        c.state.tools.move(0, x, 3000);
        x = x >= 3200 ? 800 : x + 1;
    }
    c.state.previewOff();
}

void BM_TextHoverTrueColour(benchmark::State& st) { hoverBench(st, 24); }
void BM_TextHoverPalette(benchmark::State& st) { hoverBench(st, 8); }

// Rebuilding the stamp after a colour change (drawing and mapping the block).
void BM_TextRebuildPalette(benchmark::State& st) {
    Canvas& c = canvas(8);
    for (auto _ : st) benchmark::DoNotOptimize(rebuildTextStamp(c.state));
}

}  // namespace

BENCHMARK(BM_TextHoverTrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextHoverPalette)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRebuildPalette)->Unit(benchmark::kMillisecond);
