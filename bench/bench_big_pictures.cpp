// Big pictures: what one mouse event costs on a layered 4096 x 4096 picture
// (8 layers) and an 8000 x 8000 one (2 layers), with the compiled image
// brought up to date the way the edit view does before drawing; the full
// compiled-image build with each kernel set; the button-down of a
// Transparency/Tint stroke; and the undo step of a 200-pixel stroke with the
// "Diam 31" brush (time per stroke and the bytes the ring holds after ten).
//
// Only one picture lives at a time (a new size frees the last one), so an
// 8000 x 8000 run stays within a few hundred megabytes plus the undo ring.

#include <benchmark/benchmark.h>

#include <cstring>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "image/CAnimDoc.h"
#include "formats/SaveDocument.h"
#include "image/Undo.h"
#include "platform/ScriptedPrompter.h"
#include "layers/CompiledImage.h"
#include "layers/Compositing.h"
#include "layers/CompositingKernels.h"
#include "view/PaintHooks.h"
#include "view/PainterState.h"
#include "view/undo/DocumentUndoRecorder.h"

namespace {

using namespace pixmara;

// The edit view as the tools see it: origin 0, zoom 1, cursor inside.
class BenchView final : public ViewLink {
public:
    const Viewport& viewport() const override { return view_; }
    void setOrigin(int, int) override {}
    int activationMoves() const override { return 2; }
    void invalidate() override {}
    void updateAllViews() override {}
    Point cursorWindow() const override { return {}; }
    Point cursorScreen() const override { return {}; }
    void moveCursorToWindow(Point) override {}
    int clientWidth() const override { return 800; }
    int clientHeight() const override { return 600; }
    void coloursChanged() override {}
    bool cursorInside() const override { return true; }
    void setMouseCapture(bool) override {}
    void magnify(Point, bool, std::optional<ToolRect>) override {}

private:
    Viewport view_;
};

// What the painting host does with a changed rectangle of the edited image.
class BenchObserver final : public PaintObserver {
public:
    AnimFrame* frame = nullptr;
    void pixelsChanged(const PixelRect& r) override {
        compiledImageChanged(*frame, r.left, r.top, r.right, r.bottom);
    }
    void toolChanged() override {}
};

struct Picture {
    int side = 0, layers = 0;
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
    PainterState state;
    BenchView view;
    BenchObserver observer;
    LayerServices services;

    Picture(int s, int layerCount) : side(s), layers(layerCount) {
        frame = doc.CreateFrames(1);
        frame->image.Create(24, side, side);
        frame->depth = 24;
        frame->width = frame->height = side;
        uint32_t seed = 777;
        for (int i = 0; i < layers; ++i) {
            Layer layer;
            layer.image.Create(24, side, side);
            layer.opacity = i == 0 ? 100 : 40 + 7 * i;
            layer.transparentIndex = 0;  // white shows the layers below
            // Bands of colour with white holes, so the blend has work to do.
            for (int y = 0; y < side; ++y) {
                uint8_t* row = layer.image.Row(y);
                seed = seed * 1664525u + 1013904223u;
                const uint8_t v = (y / 64 + i) % 3 == 0 ? 255 : uint8_t(seed >> 24);
                std::memset(row, v, size_t(side) * 3);
            }
            frame->layers.push_back(std::move(layer));
        }
        frame->currentLayer = layers > 0 ? layers - 1 : -1;
        observer.frame = frame;
        state.undoRecorder = &documentUndoRecorder();
        state.observer = &observer;
        state.bind(&doc, frame, &view);
        state.chooseTool(ToolId::Paint);
        state.chooseShape(1037);  // Diam 31
        refreshCompiledImage(doc, *frame, services);
    }
    // What the view does before it draws.
    void draw() { refreshCompiledImage(doc, *frame, services); }
};

std::unique_ptr<Picture>& current() {
    static std::unique_ptr<Picture> p;
    return p;
}

Picture& picture(int side, int layers) {
    auto& p = current();
    if (!p || p->side != side || p->layers != layers) {
        p.reset();
        p = std::make_unique<Picture>(side, layers);
    }
    p->state.settings.brushEffectsOn = false;
    return *p;
}

int layersFor(int side) { return side <= 4096 ? 8 : 2; }

void label(benchmark::State& st) {
    const int side = int(st.range(0));
    st.SetLabel(std::to_string(side) + "^2, " + std::to_string(layersFor(side)) + " layers");
}

// A hover move: the brush preview moves, the compiled image follows.
void BM_LayeredHover(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, layersFor(side));
    int x = 100;
    for (auto _ : st) {
        p.state.tools.move(0, x, side / 2);
        p.draw();
        x = x >= side - 100 ? 100 : x + 3;
    }
    p.state.previewOff();
    p.draw();
    label(st);
}

// One paint step of a held stroke (a 3-pixel move), the compiled image following.
void BM_LayeredPaintStep(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, layersFor(side));
    int x = 100, y = 200;
    p.state.tools.down(kLeftButton, x, y);
    p.draw();
    for (auto _ : st) {
        x += 3;
        if (x >= side - 100) {
            st.PauseTiming();
            p.state.tools.up(0, x, y);
            x = 100;
            y = y >= side - 200 ? 200 : y + 40;
            p.state.tools.down(kLeftButton, x, y);
            p.draw();
            st.ResumeTiming();
        }
        p.state.tools.move(kLeftButton, x, y);
        p.draw();
    }
    p.state.tools.up(0, x, y);
    p.draw();
    discardUndoSteps(p.doc);
    label(st);
}

// The whole compiled image, each kernel set (0 portable, 1 AVX2, 2 AVX-512)
// and 3 the set chosen at run time.
void BM_CompileWhole(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, layersFor(side));
    if (st.range(1) == 3)
        compositing::useFastestKernels();
    else
        compositing::limitKernels(compositing::KernelSet(st.range(1)));
    const char* names[] = {"portable", "AVX2", "AVX-512"};
    for (auto _ : st) {
        BuildCompiledImage(p.doc, *p.frame, p.frame->image, true);
        benchmark::DoNotOptimize(p.frame->image.GetBits());
    }
    st.SetLabel(std::to_string(side) + "^2, " + std::to_string(layersFor(side)) + " layers, " +
                names[int(compositing::activeKernels())]);
    compositing::useFastestKernels();
}

// The button-down of a Transparency/Tint stroke (no undo step: that is
// timed below), then its button-up outside the timing.
void BM_TintButtonDown(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, 0);
    p.state.undoRecorder = nullptr;
    p.state.settings.brushEffectsOn = true;
    p.state.settings.effects.fxType = kFxTransparency;
    p.state.settings.effects.transparencyMode = 1;
    p.state.settings.effects.fxOpacity = 50;
    int y = 200;
    for (auto _ : st) {
        p.state.tools.down(kLeftButton, 500, y);
        st.PauseTiming();
        p.state.tools.up(0, 500, y);
        y = y >= side - 200 ? 200 : y + 40;
        st.ResumeTiming();
    }
    p.state.settings.brushEffectsOn = false;
    p.state.undoRecorder = &documentUndoRecorder();
    st.SetLabel(std::to_string(side) + "^2");
}

// Ten 200-pixel strokes with Diam 31 into a fresh undo ring: time per
// stroke (button-down with its undo step, the drag, the button-up) and the
// bytes the ring holds afterwards.
void BM_StrokeUndoSteps(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, 0);
    size_t held = 0;
    for (auto _ : st) {
        st.PauseTiming();
        discardUndoSteps(p.doc);
        st.ResumeTiming();
        for (int i = 0; i < 10; ++i) {
            const int y = 300 + i * 50;
            p.state.tools.down(kLeftButton, 300, y);
            p.state.tools.move(kLeftButton, 500, y);
            p.state.tools.up(0, 500, y);
        }
        st.PauseTiming();
        held = p.doc.undo.bytesHeld();
        st.ResumeTiming();
    }
    // Seconds per stroke (of the CPU time, or of the real time with UseRealTime).
    st.counters["s/stroke"] = benchmark::Counter(10, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    st.counters["ring MB"] = double(held) / 1e6;
    discardUndoSteps(p.doc);
    st.SetLabel(std::to_string(side) + "^2");
}

// Progress reports while a picture is saved as PNG: the longest time
// without any call (the window neither moves nor repaints meanwhile).
class GapProgress final : public platform::Progress {
public:
    using Clock = std::chrono::steady_clock;
    void start(const std::string&, int) override { tick(); }
    void step() override { tick(); }
    void working() override { tick(); }
    void tick() {
        const auto now = Clock::now();
        if (started) longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
        started = true;
    }
    bool started = false;
    Clock::time_point last;
    double longest = 0;
};

void BM_SavePngProgress(benchmark::State& st) {
    const int side = int(st.range(0));
    Picture& p = picture(side, 0);
    // Something to compress: a gradient with noise.
    uint32_t seed = 1;
    for (int y = 0; y < side; ++y) {
        uint8_t* row = p.frame->image.Row(y);
        for (int x = 0; x < side * 3; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = uint8_t(x / 3 + y + (seed >> 29));
        }
    }
    const std::string path = "/tmp/pixmara_bench_save.png";
    double longest = 0;
    for (auto _ : st) {
        GapProgress progress;
        platform::ScriptedPrompter prompter;
        SettingsStore settings;
        SaveDocumentRequest request;
        if (!saveDocument(p.doc, path, request, prompter, progress, settings)) st.SkipWithError("save failed");
        progress.tick();
        longest = std::max(longest, progress.longest);
    }
    std::remove(path.c_str());
    st.counters["longest gap s"] = longest;
    st.SetLabel(std::to_string(side) + "^2");
}

}  // namespace

BENCHMARK(BM_LayeredHover)->Arg(4096)->Arg(8000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LayeredPaintStep)->Arg(4096)->Arg(8000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_CompileWhole)
    ->ArgsProduct({{4096, 8000}, {3, 2, 1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_TintButtonDown)->Arg(4096)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StrokeUndoSteps)->Arg(4096)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SavePngProgress)->Arg(4096)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
