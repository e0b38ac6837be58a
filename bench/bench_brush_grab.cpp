// Grabbed-brush timings on a 4096 x 4096 true-colour image: grabbing a
// 64 x 64 brush, then one hover step (preview off, backing copy, preview
// stamp) and one stamp with it; and a shaped grab's mask work on the same
// image (clearing the mask, the outline, the fill).

#include <benchmark/benchmark.h>

#include "brush/BrushGrab.h"
#include "brush/GrabMask.h"
#include "image/CAnimDoc.h"
#include "view/BrushGrabCommands.h"
#include "view/PainterState.h"

namespace {

using namespace pixmara;

struct Canvas {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;

    Canvas() {
        frame = doc.CreateFrames(1);
        frame->image.Create(24, 4096, 4096);
        frame->depth = 24;
        frame->width = frame->height = 4096;
        // A picture with something in it, so the brush has opaque and transparent pixels.
        for (int y = 0; y < 4096; ++y) {
            uint8_t* row = frame->image.Row(y);
            for (int x = 0; x < 4096; ++x) {
                const bool white = ((x / 8) + (y / 8)) % 3 == 0;
                row[x * 3] = white ? 255 : uint8_t(x);
                row[x * 3 + 1] = white ? 255 : uint8_t(y);
                row[x * 3 + 2] = white ? 255 : 90;
            }
        }
        state.bind(&doc, frame, nullptr);
        state.chooseTool(ToolId::Paint);
        grab();
    }

    void grab() {
        grabRectangle(doc, *frame, state.brush, 1000, 1000, 1063, 1063, grabOptionsOf(state, true), nullptr);
    }
};

Canvas& canvas() {
    static Canvas c;
    return c;
}

void BM_GrabRectangle64(benchmark::State& st) {
    Canvas& c = canvas();
    for (auto _ : st) c.grab();
    c.state.brush.trueColourSet.previous = PreviousBrush{};
}

void BM_GrabbedHoverStep(benchmark::State& st) {
    Canvas& c = canvas();
    int x = 100;
    for (auto _ : st) {
        c.state.tools.move(0, x, 3000);
        x = x >= 4000 ? 100 : x + 1;
    }
    c.state.previewOff();
}

void BM_GrabbedStamp(benchmark::State& st) {
    Canvas& c = canvas();
    int x = 100;
    for (auto _ : st) {
        c.state.engine.stamp({x, 2000}, kLeftButton);
        x = x >= 4000 ? 100 : x + 1;
    }
}

// The mask of a shaped grab of a 256 x 256 diamond: cleared for the whole
// image at the press, the outline marked, the outside filled at the release.
void BM_ShapedGrabMask256(benchmark::State& st) {
    for (auto _ : st) {
        GrabMask mask;
        mask.reset(4096, 4096, 2000, 1872);
        for (int k = 0; k <= 128; ++k) {
            mask.mark(2000 + k, 1872 + k);
            mask.mark(2128 - k, 2000 + k);
            mask.mark(2000 - k, 2128 - k);
            mask.mark(1872 + k, 2000 - k);
        }
        mask.fillOutside();
        benchmark::DoNotOptimize(mask.left());
    }
}

}  // namespace

BENCHMARK(BM_GrabRectangle64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabbedHoverStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrabbedStamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapedGrabMask256)->Unit(benchmark::kMillisecond);
