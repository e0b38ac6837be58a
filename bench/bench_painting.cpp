// Painting engine timings on a 4096 x 4096 true-colour image with the
// "Diam 31" brush: a 1000-pixel stroke (plain, anti-aliased, and with the
// Transparency/Tint effect), one stamp, and one hover step (preview off,
// backing copy, preview stamp).

#include <benchmark/benchmark.h>

#include <memory>

#include "image/CAnimDoc.h"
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
        state.bind(&doc, frame, nullptr);
        state.chooseTool(ToolId::Paint);
        state.chooseShape(1037);  // Diam 31
    }
};

Canvas& canvas() {
    static Canvas c;
    return c;
}

enum Mode { kPlain, kAntiAlias, kTint };

void configure(Canvas& c, Mode mode) {
    c.state.settings.brushAntiAlias = mode == kAntiAlias;
    c.state.settings.brushEffectsOn = mode == kTint;
    c.state.settings.effects.fxType = kFxTransparency;
    c.state.settings.effects.transparencyMode = 1;
    c.state.settings.effects.fxOpacity = 50;
}

// One stroke of 1000 pixel steps (1001 stamps). The button-down of a tint
// stroke copies the whole image and builds the effect mask; that set-up is
// timed separately by BM_TintStrokeStart.
void strokeBench(benchmark::State& st, Mode mode) {
    Canvas& c = canvas();
    configure(c, mode);
    int row = 100;
    for (auto _ : st) {
        st.PauseTiming();
        row = row >= 4000 ? 100 : row + 40;
        c.state.tools.down(kLeftButton, 1000, row);
        st.ResumeTiming();
        c.state.tools.move(kLeftButton, 2000, row);
        st.PauseTiming();
        c.state.tools.up(0, 2000, row);
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * 1001);  // stamps
    configure(c, kPlain);
}

void BM_StrokePlain(benchmark::State& st) { strokeBench(st, kPlain); }
void BM_StrokeAntiAliased(benchmark::State& st) { strokeBench(st, kAntiAlias); }
void BM_StrokeTint(benchmark::State& st) { strokeBench(st, kTint); }

void BM_TintStrokeStart(benchmark::State& st) {
    Canvas& c = canvas();
    for (auto _ : st) {
        c.state.engine.startEffectStroke({});
        st.PauseTiming();
        c.state.engine.endEffectStroke();
        st.ResumeTiming();
    }
}

void BM_Stamp(benchmark::State& st) {
    Canvas& c = canvas();
    configure(c, kPlain);
    int x = 100;
    for (auto _ : st) {
        c.state.engine.stamp({x, 2000}, kLeftButton);
        x = x >= 4000 ? 100 : x + 1;
    }
}

void BM_HoverStep(benchmark::State& st) {
    Canvas& c = canvas();
    configure(c, kPlain);
    int x = 100;
    for (auto _ : st) {
        c.state.tools.move(0, x, 3000);
        x = x >= 4000 ? 100 : x + 1;
    }
    c.state.previewOff();
}

}  // namespace

BENCHMARK(BM_StrokePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeAntiAliased)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeTint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TintStrokeStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Stamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverStep)->Unit(benchmark::kMicrosecond);
