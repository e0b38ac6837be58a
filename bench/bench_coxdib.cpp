// COXDIB copy, resize and depth conversion on a 4096 x 4096 image, next to
// a plain memcpy of the same bytes (the physical limit of a copy).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "image/COXDIB.h"

using namespace pixmara;

namespace {
// 4096 x 4096 is 16,777,216 pixels, or 50,331,648 bytes at 24 bits.
constexpr int kSide = 4096;

COXDIB makeImage(int bits) {
    COXDIB dib;
    dib.Create(bits, kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        uint8_t* row = dib.Row(y);
        // Fills the whole stride, padding included; adding y makes each row differ.
        for (int64_t i = 0; i < dib.Stride(); ++i) row[i] = uint8_t(i * 31 + y);
    }
    return dib;
}

void setPixels(benchmark::State& state) {
    // The rate flag multiplies the pixel count by iterations and divides by time; kInvert turns
    // that into time per pixel.
    state.counters["ns/pixel"] = benchmark::Counter(double(kSide) * kSide,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
}  // namespace

static void Memcpy24(benchmark::State& state) {
    const size_t bytes = size_t(kSide) * kSide * 3;
    // Both buffers are filled at construction, so their pages are touched before timing starts.
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
    }
    setPixels(state);
}
BENCHMARK(Memcpy24)->Unit(benchmark::kMillisecond);

static void CopyTo24(benchmark::State& state) {
    const COXDIB src = makeImage(24);
    COXDIB dst;
    for (auto _ : state) {
        src.CopyTo(dst);
        benchmark::DoNotOptimize(dst.GetBits());
    }
    setPixels(state);
}
BENCHMARK(CopyTo24)->Unit(benchmark::kMillisecond);

static void ResizeTo24Up(benchmark::State& state) {
    const COXDIB src = makeImage(24);
    for (auto _ : state) {
        // ResizeTo changes work in place, so each iteration needs a fresh copy of the original; it
        // is made with timing paused.
        state.PauseTiming();
        COXDIB work = src;
        state.ResumeTiming();
        // Grows each side by a third: 4096 + 1365 = 5461.
        work.ResizeTo(kSide + kSide / 3, kSide + kSide / 3);
        benchmark::DoNotOptimize(work.GetBits());
    }
    setPixels(state);
}
BENCHMARK(ResizeTo24Up)->Unit(benchmark::kMillisecond);

static void ResizeTo8Down(benchmark::State& state) {
    const COXDIB src = makeImage(8);
    for (auto _ : state) {
        state.PauseTiming();
        COXDIB work = src;
        state.ResumeTiming();
        // Shrinks to 2048 + 7 = 2055 per side, an odd width.
        work.ResizeTo(kSide / 2 + 7, kSide / 2 + 7);
        benchmark::DoNotOptimize(work.GetBits());
    }
    setPixels(state);
}
BENCHMARK(ResizeTo8Down)->Unit(benchmark::kMillisecond);

static void ConvertTo24From8(benchmark::State& state) {
    const COXDIB src = makeImage(8);
    COXDIB dst;
    for (auto _ : state) {
        src.ConvertTo24(dst);
        benchmark::DoNotOptimize(dst.GetBits());
    }
    setPixels(state);
}
BENCHMARK(ConvertTo24From8)->Unit(benchmark::kMillisecond);
