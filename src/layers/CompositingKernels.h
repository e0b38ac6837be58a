#pragma once
// Row kernels of the compiled-image build. The portable kernels work on
// packed blue-green-red rows with the opacity tables; the vector kernels work
// on rows widened to one 32-bit word per pixel (blue, green, red, 0) so a
// pixel compares with the transparent colour in one step. Both give
// exactly the single-precision results of BlendArithmetic.h.

#include <cstdint>

namespace pixmara::compositing {

struct LayerPass {
    int opacity = 100;       // 0..100
    float k = 1.0f;          // opacityFactor(opacity)
    const int16_t* deltas;   // OpacityTables row of the opacity
    int multiplier = -1;     // OpacityTables::multiplier of the opacity
    bool hasKey = true;      // false: the layer has no transparent colour
    uint8_t key[3] = {};     // transparent colour, blue, green, red
    uint32_t keyWord = 0;    // the same as a widened pixel; never matches without a key
};

struct AlphaPass {
    uint8_t base[3] = {};  // base colour, blue, green, red
};

void blendRowScalar(uint8_t* composite, const uint8_t* layer, int pixels, const LayerPass& pass);
void alphaRowScalar(uint8_t* composite, const uint8_t* alpha, int pixels, const AlphaPass& pass);

enum class KernelSet { Portable = 0, Avx2 = 1, Avx512 = 2 };
// The best kernels this processor runs.
KernelSet availableKernels();
// Of the kernels this processor runs, the set that composed a test band
// fastest (measured once, on first use).
KernelSet fastestKernels();
// The kernels BuildCompiledImage uses: the fastest, or while a limit is
// set, the best available up to the limit.
KernelSet activeKernels();
// Limits the kernels used (tests and the benchmark compare all of them).
void limitKernels(KernelSet most);
// Drops the limit: the fastest kernels again.
void useFastestKernels();

void widenRowAvx2(const uint8_t* packed, uint32_t* wide, int pixels);
void narrowRowAvx2(const uint32_t* wide, uint8_t* packed, int pixels);
void blendRowAvx2(uint32_t* composite, const uint8_t* layer, int pixels, const LayerPass& pass);
void alphaRowAvx2(uint32_t* composite, const uint8_t* alpha, int pixels, const AlphaPass& pass);
void widenRowAvx512(const uint8_t* packed, uint32_t* wide, int pixels);
void narrowRowAvx512(const uint32_t* wide, uint8_t* packed, int pixels);
void blendRowAvx512(uint32_t* composite, const uint8_t* layer, int pixels, const LayerPass& pass);
void alphaRowAvx512(uint32_t* composite, const uint8_t* alpha, int pixels, const AlphaPass& pass);

}  // namespace pixmara::compositing
