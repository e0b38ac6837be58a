// Which kernel set the compiled-image build uses. The best instruction set
// is not always the fastest: on some processors the AVX-512 kernels (whose
// packed loads and stores are masked) run slower than the AVX2 ones. So the
// first build times both on a small band and keeps the faster one, unless a
// test or benchmark limits the choice.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "layers/BlendArithmetic.h"
#include "layers/CompositingKernels.h"

namespace pixmara::compositing {

namespace {

struct Choice {
    bool limited = false;
    KernelSet limit = KernelSet::Avx512;
};

Choice& choice() {
    static Choice c;
    return c;
}

// Best of a few runs of the band work of one layer stack with the kernels
// of one set: widen, two blends (one with a hole colour), alpha, narrow.
double bandSeconds(bool wide) {
    constexpr int kPixels = 8192;
    std::vector<uint8_t> packed(size_t(kPixels) * 3), layer(size_t(kPixels) * 3), alpha(kPixels);
    std::vector<uint32_t> band(kPixels);
    for (size_t i = 0; i < packed.size(); ++i) {
        packed[i] = uint8_t(i * 7);
        layer[i] = uint8_t(i * 13 + (i / 3) % 5);
    }
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(i);
    LayerPass half, full;
    half.opacity = 50;
    half.k = opacityFactor(50);
    half.deltas = OpacityTables::instance().deltas(50);
    half.multiplier = OpacityTables::instance().multiplier(50);
    half.keyWord = 0x00FFFFFF;
    half.key[0] = half.key[1] = half.key[2] = 255;
    full.opacity = 100;
    full.k = opacityFactor(100);
    full.deltas = OpacityTables::instance().deltas(100);
    full.multiplier = OpacityTables::instance().multiplier(100);
    full.hasKey = false;
    full.keyWord = 0xFF000000u;
    AlphaPass alphaPass;
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int repeat = 0; repeat < 4; ++repeat) {
            if (wide) {
                widenRowAvx512(packed.data(), band.data(), kPixels);
                blendRowAvx512(band.data(), layer.data(), kPixels, half);
                blendRowAvx512(band.data(), layer.data(), kPixels, full);
                alphaRowAvx512(band.data(), alpha.data(), kPixels, alphaPass);
                narrowRowAvx512(band.data(), packed.data(), kPixels);
            } else {
                widenRowAvx2(packed.data(), band.data(), kPixels);
                blendRowAvx2(band.data(), layer.data(), kPixels, half);
                blendRowAvx2(band.data(), layer.data(), kPixels, full);
                alphaRowAvx2(band.data(), alpha.data(), kPixels, alphaPass);
                narrowRowAvx2(band.data(), packed.data(), kPixels);
            }
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

KernelSet measuredFastest() {
    const KernelSet best = availableKernels();
    if (best != KernelSet::Avx512) return best;
    // AVX2 on a tie: it has no masked loads or stores to lose on.
    return bandSeconds(true) < bandSeconds(false) ? KernelSet::Avx512 : KernelSet::Avx2;
}

}  // namespace

KernelSet fastestKernels() {
    static const KernelSet fastest = measuredFastest();
    return fastest;
}

KernelSet activeKernels() {
    const Choice& c = choice();
    if (c.limited) return std::min(availableKernels(), c.limit);
    return fastestKernels();
}

void limitKernels(KernelSet most) {
    choice().limited = true;
    choice().limit = most;
}

void useFastestKernels() { choice().limited = false; }

}  // namespace pixmara::compositing
