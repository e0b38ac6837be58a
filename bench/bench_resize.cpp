// Resampling a 4000 x 3000 photo-like picture to half its size with each
// filter (the standard one averages every covered pixel), and a palette
// picture with the standard filter. bench/resize_vs_vips.sh sets these
// numbers beside libvips' own resize.
#include <benchmark/benchmark.h>

#include <cmath>

#include "process/Resample.h"

using namespace pixmara;

namespace {

// Smooth colour gradients with fine detail, as photographs have.
const COXDIB& photo() {
    // Made once on the first call, then shared by every benchmark that halves or shrinks it.
    static const COXDIB image = [] {
        COXDIB dib;
        dib.Create(24, 4000, 3000);
        for (int y = 0; y < 3000; ++y) {
            uint8_t* row = dib.Row(y);
            for (int x = 0; x < 4000; ++x) {
                // The first channel stays between 28 and 228, so the uint8_t conversion never
                // wraps.
                row[x * 3] = uint8_t(128 + 100 * std::sin(x * 0.003 + y * 0.001));
                // This channel does wrap: at x = 3999, y = 2999 it is 36990 / 97 = 381 plus (3999
                // ^ 2999) & 15 = 8, giving 389, stored as 133, which adds sharp steps among the
                // gradients.
                row[x * 3 + 1] = uint8_t((x * 7 + y * 3) / 97 + ((x ^ y) & 15));
                row[x * 3 + 2] = uint8_t(128 + 120 * std::cos(y * 0.004));
            }
        }
        return dib;
    }();
    return image;
}

// The target is half of each side in integer division, so 4000 x 3000 becomes 2000 x 1500; out is
// reused across iterations, and the items counter counts source pixels, not output pixels.
void halve(benchmark::State& state, const COXDIB& source, ResampleFilter filter) {
    COXDIB out;
    for (auto _ : state) {
        resampleImage(source, source.Width() / 2, source.Height() / 2, filter, 256, out);
        benchmark::DoNotOptimize(out.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(source.Width()) * source.Height());
}

void BM_HalvePhotoStandard(benchmark::State& state) { halve(state, photo(), ResampleFilter::Standard); }
void BM_HalvePhotoNoFilter(benchmark::State& state) { halve(state, photo(), ResampleFilter::None); }
void BM_HalvePhotoAlternative(benchmark::State& state) { halve(state, photo(), ResampleFilter::Alternative); }

// The 1000 x 750 source is made once before the loop and is not timed; each iteration enlarges it
// to 2000 x 1500.
void BM_DoublePhotoStandard(benchmark::State& state) {
    COXDIB small;
    resampleImage(photo(), 1000, 750, ResampleFilter::Standard, 256, small);
    COXDIB out;
    for (auto _ : state) {
        resampleImage(small, 2000, 1500, ResampleFilter::Standard, 256, out);
        benchmark::DoNotOptimize(out.GetBits());
    }
}

void BM_HalvePaletteStandard(benchmark::State& state) {
    // An 8-bit image whose index is (x / 3 + y / 5) & 255, so at x = 999, y = 749 it is 482 & 255
    // = 226.
    static const COXDIB indexed = [] {
        COXDIB dib;
        dib.Create(8, 1000, 750);
        for (int y = 0; y < 750; ++y)
            for (int x = 0; x < 1000; ++x) dib.Row(y)[x] = uint8_t((x / 3 + y / 5) & 255);
        return dib;
    }();
    halve(state, indexed, ResampleFilter::Standard);
}

}  // namespace

BENCHMARK(BM_HalvePhotoStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalvePhotoNoFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalvePhotoAlternative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoublePhotoStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalvePaletteStandard)->Unit(benchmark::kMillisecond);
