// The adjustments and filters on a 4000 x 3000 photograph: the picture in
// PIXMARA_BENCH_IMAGE (any format Pixmara reads; bench/compare_process_magick.sh
// makes one), or a synthetic textured picture of that size. Every run starts
// from a fresh copy of the picture; the copy is not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "formats/DocumentLoad.h"
#include "platform/Progress.h"
#include "process/ProcessOperations.h"

using namespace pixmara;

namespace {

COXDIB makePicture() {
    if (const char* path = std::getenv("PIXMARA_BENCH_IMAGE")) {
        platform::NullProgress progress;
        auto doc = readDocumentFile(path, progress);
        // Only the first frame of the file is used, and only when it has 24 bits per pixel; a
        // failed read or any other depth prints the notice and falls through to the synthetic
        // picture.
        if (doc && (*doc)->frames[0]->image.GetBitCount() == 24) return (*doc)->frames[0]->image;
        std::fprintf(stderr, "bench_process: cannot use %s; using a synthetic picture\n", path);
    }
    COXDIB image;
    image.Create(24, 4000, 3000);
    // A linear congruential generator gives each pixel a grain of 0 to 15 (its top four bits),
    // added to every channel so the picture is not perfectly smooth; each channel wraps at 256, so
    // at x = 160, y = 120 the first byte is 10 + 10 + grain, between 20 and 35.
    uint32_t state = 1;
    for (int y = 0; y < 3000; ++y) {
        uint8_t* row = image.Row(y);
        for (int x = 0; x < 4000; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 28);
            row[3 * x] = uint8_t((x / 16 + y / 12 + grain) & 255);
            row[3 * x + 1] = uint8_t(((x * y) / 9000 + grain) & 255);
            row[3 * x + 2] = uint8_t((200 - y / 20 + grain + x / 40) & 255);
        }
    }
    return image;
}

// Built on the first call and kept for the whole program; each benchmark run copies from it.
const COXDIB& picture() {
    static const COXDIB p = makePicture();
    return p;
}

void runOperation(benchmark::State& state, ProcessOp op, std::vector<int> values) {
    // Seeded once per benchmark rather than per iteration, so random operations such as noise and
    // jitter continue one sequence across iterations.
    platform::LcgRandom random(1);
    COXDIB image;
    for (auto _ : state) {
        state.PauseTiming();
        // The operations change the image in place, so each iteration needs a fresh copy; without
        // it a negative would undo the previous one and a blur would blur an already blurred
        // picture. The copy is paused so only the operation is timed.
        image = picture();
        state.ResumeTiming();
        applyProcessOperation(op, image, values, random);
        benchmark::DoNotOptimize(image.GetBits());
    }
    // Bytes per second are counted against the size of the source picture.
    state.SetBytesProcessed(int64_t(state.iterations()) * picture().ImageSize());
}

// The rows of the comparison with ImageMagick, and the other operations.
const struct {
    // Used as the benchmark's name in the report.
    const char* name;
    ProcessOp op;
    std::vector<int> values;
} kRuns[] = {
    {"negative", ProcessOp::Negative, {}},
    {"black-and-white", ProcessOp::BlackAndWhite, {}},
    {"sharpen=50", ProcessOp::Sharpen, {50}},
    {"blur=100", ProcessOp::Blur, {100}},
    {"simplify=1", ProcessOp::Simplify, {1}},
    {"despeckle", ProcessOp::Despeckle, {}},
    {"erode", ProcessOp::Erode, {}},
    {"dilate", ProcessOp::Dilate, {}},
    {"edge-detect", ProcessOp::EdgeDetect, {}},
    {"emboss", ProcessOp::Emboss, {}},
    {"swap-red-blue", ProcessOp::SwapRedBlue, {}},
    {"auto-brightness", ProcessOp::AutoBrightness, {}},
    {"colour-balance", ProcessOp::ColourBalance, {20, -10, 5}},
    {"contrast=40", ProcessOp::Contrast, {40}},
    {"intensity=40", ProcessOp::Intensity, {40}},
    {"gamma=30", ProcessOp::Gamma, {30}},
    {"noise=50", ProcessOp::Noise, {50}},
    {"jitter", ProcessOp::Jitter, {}},
};

// Registration happens during static initialisation, before main runs the benchmarks; kRuns has
// static storage, so the entry each lambda captures by reference lives as long as the program.
const bool registered = [] {
    for (const auto& run : kRuns)
        benchmark::RegisterBenchmark(run.name, [&run](benchmark::State& s) { runOperation(s, run.op, run.values); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    return true;
}();

}  // namespace
