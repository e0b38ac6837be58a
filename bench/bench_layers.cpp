// The compiled image of a 2048 x 2048 frame with 8 visible layers at
// assorted opacities and a shown alpha channel: BuildCompiledImage (vector
// kernels, and the portable table kernel) next to the plain per-pixel float
// loop it must match. The set-up checks that all three give the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "image/CAnimDoc.h"
#include "layers/AlphaChannel.h"
#include "layers/Compositing.h"
#include "layers/CompositingKernels.h"
#include "layers/CompositingReference.h"

using namespace pixmara;

namespace {
constexpr int kSide = 2048;

struct Scene {
    CAnimDoc doc;
    AnimFrame* frame = nullptr;
};

Scene& scene() {
    static std::unique_ptr<Scene> s = [] {
        auto made = std::make_unique<Scene>();
        AnimFrame* f = made->doc.CreateFrames(1);
        f->image.Create(24, kSide, kSide);
        const int opacities[8] = {100, 100, 75, 50, 33, 18, 90, 5};
        uint32_t seed = 12345;
        for (int i = 0; i < 8; ++i) {
            Layer layer;
            layer.image.Create(24, kSide, kSide);
            layer.opacity = opacities[i];
            layer.transparentIndex = i;  // entry 0 is white, 1 black, ...
            for (int y = 0; y < kSide; ++y) {
                uint8_t* row = layer.image.Row(y);
                for (int x = 0; x < kSide * 3; ++x) {
                    seed = seed * 1664525u + 1013904223u;
                    // Quarter of the values from a small set so holes occur.
                    row[x] = (seed >> 30) == 0 ? uint8_t(((seed >> 8) & 1) * 255) : uint8_t(seed >> 16);
                }
            }
            f->layers.push_back(std::move(layer));
        }
        f->alpha = makeAlphaPlane(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) f->alpha->Row(y)[x] = uint8_t(x * 7 + y);
        f->hasAlpha = f->alphaShown = true;
        made->frame = f;

        // The three paths must agree byte for byte.
        COXDIB reference;
        buildCompiledImageReference(made->doc, *f, reference, true);
        for (int set = 0; set <= int(compositing::availableKernels()); ++set) {
            compositing::limitKernels(compositing::KernelSet(set));
            COXDIB fast;
            BuildCompiledImage(made->doc, *f, fast, true);
            if (std::memcmp(fast.PackedDib().data(), reference.PackedDib().data(), reference.PackedDib().size())) {
                std::fprintf(stderr, "compiled image of kernel set %d differs from the float loop\n", set);
                std::abort();
            }
        }
        compositing::useFastestKernels();
        return made;
    }();
    return *s;
}

void perPixel(benchmark::State& state) {
    state.counters["ns/pixel"] = benchmark::Counter(double(kSide) * kSide,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
}  // namespace

// BuildCompiledImage limited to one kernel set (0 portable tables, 1 AVX2,
// 2 AVX-512); a set the processor lacks falls back to the best it has.
static void CompileFast(benchmark::State& state) {
    Scene& s = scene();
    compositing::limitKernels(compositing::KernelSet(state.range(0)));
    const char* names[] = {"portable tables", "AVX2", "AVX-512"};
    state.SetLabel(names[int(compositing::activeKernels())]);
    for (auto _ : state) {
        BuildCompiledImage(s.doc, *s.frame, s.frame->image, true);
        benchmark::DoNotOptimize(s.frame->image.GetBits());
    }
    compositing::useFastestKernels();
    perPixel(state);
}
BENCHMARK(CompileFast)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void CompilePlainFloatLoop(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        buildCompiledImageReference(s.doc, *s.frame, s.frame->image, true);
        benchmark::DoNotOptimize(s.frame->image.GetBits());
    }
    perPixel(state);
}
BENCHMARK(CompilePlainFloatLoop)->Unit(benchmark::kMillisecond);
