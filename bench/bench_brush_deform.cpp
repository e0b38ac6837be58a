// Brush deform timings: one drag step of the deform tool with a 256 x 256
// brush (the brush mapped onto the moved quad, the old quad taken off the
// image and the new one drawn with its handles) on a 1024 x 1024 image, for
// true colour with and without bilinear sampling and for 256 colours; and
// DeformBrush alone. A drag step should redraw within a frame (16 ms).

#include <benchmark/benchmark.h>

#include "brush/BrushTransform.h"
#include "image/CAnimDoc.h"
#include "settings/SettingsStore.h"
#include "view/BrushTransformCommands.h"
#include "view/PainterState.h"
#include "view/tools/BrushDeformTool.h"

namespace {

using namespace pixmara;

constexpr int kImage = 1024, kBrush = 256;

std::vector<uint8_t> pattern(int w, int h, int bpp) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(bpp));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 7 + i / 977) % 251 + 1);
    return px;
}

struct DeformCanvas {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;
    SettingsStore settings;
    BrushDeformTool* tool = nullptr;

    DeformCanvas(bool trueColour, bool bilinear) {
        frame = doc.CreateFrames(1);
        const int depth = trueColour ? 24 : 8;
        frame->image.Create(depth, kImage, kImage);
        frame->depth = uint8_t(depth);
        frame->width = frame->height = kImage;
        state.bind(&doc, frame, nullptr);
        state.chooseTool(ToolId::Paint);
        state.settings.brushBilinear = bilinear;
        const BrushColours c = brushColoursOf(doc);
        state.brush.install(trueColour, {pattern(kBrush, kBrush, trueColour ? 3 : 1)}, kBrush, kBrush, 0, 0,
                            std::nullopt, transparentValue(trueColour, c));
        settings.putInt("Hints Done", "Deform Right Click", 1);
        startBrushDeform(state, settings);
        tool = dynamic_cast<BrushDeformTool*>(state.currentTool());
        // Hold the top-right corner.
        const QuadPoint corner = tool->quad()[1];
        state.tools.down(kLeftButton, corner.x, corner.y);
    }
};

void dragStep(benchmark::State& run, bool trueColour, bool bilinear) {
    DeformCanvas c(trueColour, bilinear);
    const QuadPoint start = c.tool->quad()[1];
    int k = 0;
    for (auto _ : run) {
        // Back and forth, so every step changes the quad.
        const int d = (k++ % 2) ? 40 : 0;
        c.state.tools.move(kLeftButton, start.x + d, start.y - d / 2);
        benchmark::DoNotOptimize(c.frame->image.GetBits());
    }
    run.counters["brushWidth"] = c.state.activeBrush().width;
}

void BM_DeformDragTrueColourBilinear(benchmark::State& s) { dragStep(s, true, true); }
void BM_DeformDragTrueColourNearest(benchmark::State& s) { dragStep(s, true, false); }
void BM_DeformDrag256Colours(benchmark::State& s) { dragStep(s, false, true); }
BENCHMARK(BM_DeformDragTrueColourBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeformDragTrueColourNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeformDrag256Colours)->Unit(benchmark::kMillisecond);

void BM_DeformBrushOnly(benchmark::State& run) {
    BrushPixels b;
    b.trueColour = true;
    b.width = b.height = kBrush;
    b.frames = {pattern(kBrush, kBrush, 3)};
    BrushSampling s;
    s.transparent = 0xFFFFFF;
    const DeformQuad quad{QuadPoint{0, 20}, QuadPoint{270, 0}, QuadPoint{250, 240}, QuadPoint{10, 260}};
    for (auto _ : run) benchmark::DoNotOptimize(deformBrushPixels(b, quad, s));
}
BENCHMARK(BM_DeformBrushOnly)->Unit(benchmark::kMillisecond);

}  // namespace
