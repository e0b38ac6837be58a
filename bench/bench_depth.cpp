// Colour-depth conversion of a photograph to 256 colours: the octree
// palette alone, the mapping with each method, and the whole conversion
// of a true-colour image (palette, Floyd-Steinberg, new 8-bit image).
//
// The photograph is read from PIXMARA_DEPTH_PHOTO (any format Pixmara
// opens; bench/depth_vs_magick.sh makes a 4000 x 3000 one); without it a
// 4000 x 3000 picture of smooth gradients with noise is built here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "colour/DepthConversionTable.h"
#include "colour/Dither.h"
#include "colour/OctreeQuantiser.h"
#include "formats/DocumentLoad.h"

using namespace pixmara;

namespace {

COXDIB builtPhoto() {
    COXDIB image;
    image.Create(24, 4000, 3000);
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 12);
    for (int y = 0; y < 3000; ++y) {
        uint8_t* p = image.Row(y);
        for (int x = 0; x < 4000; ++x, p += 3) {
            const double t = (x + y) / 7000.0, s = y / 3000.0;
            const double v[3] = {40 + 120 * t + 60 * s, 60 + 150 * t * (1 - s), 180 - 140 * t};
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::clamp(v[c] + noise(random), 0.0, 255.0));
        }
    }
    return image;
}

const COXDIB& photo() {
    static const COXDIB image = [] {
        if (const char* path = std::getenv("PIXMARA_DEPTH_PHOTO")) {
            platform::NullProgress progress;
            auto doc = readDocumentFile(path, progress);
            if (doc && (*doc)->frames.front()->image.GetBitCount() == 24) return (*doc)->frames.front()->image;
        }
        return builtPhoto();
    }();
    return image;
}

const PackedBuffer& photoRgb() {
    static const PackedBuffer rgb = packedRgbOf(photo());
    return rgb;
}

size_t pixels() { return size_t(photo().Width()) * size_t(photo().Height()); }

void BM_OctreePalette256(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(quantisePalette(photoRgb().data(), pixels(), 256));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pixels()));
}

void BM_MapToPalette256(benchmark::State& state) {
    const auto palette = quantisePalette(photoRgb().data(), pixels(), 256);
    std::vector<uint8_t> indices(pixels());
    for (auto _ : state) {
        mapToPalette(photoRgb().data(), photo().Width(), photo().Height(), palette, DitherMethod(state.range(0)),
                     indices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pixels()));
}

void BM_Convert24To256FloydSteinberg(benchmark::State& state) {
    COXDIB result;
    for (auto _ : state) {
        convertImageDepth(photo(), 24, 8, DitherMethod::FloydSteinberg, result);
        benchmark::DoNotOptimize(result.GetBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pixels()));
}

}  // namespace

BENCHMARK(BM_OctreePalette256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapToPalette256)->Arg(0)->Arg(1)->Arg(2)->ArgName("method")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert24To256FloydSteinberg)->Unit(benchmark::kMillisecond);
