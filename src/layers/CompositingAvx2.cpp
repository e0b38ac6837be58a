// AVX2 row kernels. Each function is compiled for AVX2 only and is called
// only after the processor has been checked. The arithmetic is the same
// sequence of single-precision operations as BlendArithmetic.h (convert,
// multiply, add, truncate), so the results are identical.

#include <cstring>

#include "layers/BlendArithmetic.h"
#include "layers/CompositingKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined only on x86 targets. It gates both the processor check and the kernel bodies, so other
// targets compile the empty stubs at the end.
#define PIXMARA_HAVE_AVX2_KERNELS 1
#endif

namespace pixmara::compositing {

namespace {
// A function-local static, so the switch exists before any caller uses it. It starts on, and only
// setVectorKernelsEnabled changes it.
bool& vectorSwitch() {
    static bool enabled = true;
    return enabled;
}

bool processorHasAvx2() {
#if defined(PIXMARA_HAVE_AVX2_KERNELS)
    // Asked once, on the first call, and kept for the life of the process.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

// Widened pixel word: blue in bits 0-7, green 8-15, red 16-23.
inline uint32_t widen(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16); }
inline void narrow(uint32_t w, uint8_t* p) {
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
}
}  // namespace

// True only when the switch is on and the processor reports AVX2.
bool vectorKernelsActive() { return vectorSwitch() && processorHasAvx2(); }
void setVectorKernelsEnabled(bool enabled) { vectorSwitch() = enabled; }

#if defined(PIXMARA_HAVE_AVX2_KERNELS)

// Enables AVX2 per function, so the rest of the file builds for the baseline instruction set and
// the processor check can run before any AVX2 instruction does.
#define PIXMARA_AVX2 __attribute__((target("avx2")))

namespace {

// Eight packed pixels (24 bytes at p) as eight widened words. The two
// 16-byte loads cover bytes 0-15 and 8-23, so nothing past the eighth
// pixel is read.
PIXMARA_AVX2 inline __m256i loadWide(const uint8_t* p) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The byte shuffle below works only within each 128-bit half. Starting this load at byte 8
    // puts pixels 4-7 (bytes 12-23) wholly in the upper half.
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    // The lower half takes pixels 0-3 from offsets 0-11, and the upper half takes pixels 4-7 from
    // offsets 4-15. Each -1 index writes a zero byte, so bits 24-31 of every word are 0.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    return _mm256_shuffle_epi8(both, spread);
}

PIXMARA_AVX2 inline void storeNarrow(__m256i wide, uint8_t* p) {
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i packed = _mm256_shuffle_epi8(wide, pack);
    const __m128i lo = _mm256_castsi256_si128(packed);
    const __m128i hi = _mm256_extracti128_si256(packed, 1);
    // Eight bytes plus four from each half write exactly bytes 0-11 and 12-23. A full 16-byte
    // store of the upper half at p + 12 would write past byte 23.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), lo);
    const uint32_t loTail = uint32_t(_mm_extract_epi32(lo, 2));
    std::memcpy(p + 8, &loTail, 4);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12), hi);
    const uint32_t hiTail = uint32_t(_mm_extract_epi32(hi, 2));
    std::memcpy(p + 20, &hiTail, 4);
}

PIXMARA_AVX2 inline __m256i channel(__m256i wide, int shift) {
    // Shifts one channel down to bits 0-7 of each 32-bit lane and masks off the rest, giving a
    // value in 0..255.
    return _mm256_and_si256(_mm256_srli_epi32(wide, shift), _mm256_set1_epi32(0xFF));
}

}  // namespace

PIXMARA_AVX2 void widenRowAvx2(const uint8_t* packed, uint32_t* wide, int pixels) {
    int x = 0;
    for (; x + 8 <= pixels; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(wide + x), loadWide(packed + 3 * x));
    for (; x < pixels; ++x) wide[x] = widen(packed + 3 * x);
}

PIXMARA_AVX2 void narrowRowAvx2(const uint32_t* wide, uint8_t* packed, int pixels) {
    int x = 0;
    for (; x + 8 <= pixels; x += 8)
        storeNarrow(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(wide + x)), packed + 3 * x);
    for (; x < pixels; ++x) narrow(wide[x], packed + 3 * x);
}

PIXMARA_AVX2 void blendRowAvx2(uint32_t* composite, const uint8_t* layer, int pixels, const LayerPass& pass) {
    // A widened pixel has zero in bits 24-31. A keyWord with those bits set, as for a layer
    // without a transparent colour, therefore matches no lane.
    const __m256i key = _mm256_set1_epi32(int(pass.keyWord));
    int x = 0;
    if (pass.opacity >= 100) {
        for (; x + 8 <= pixels; x += 8) {
            __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
            const __m256i o = _mm256_loadu_si256(slot);
            const __m256i l = loadWide(layer + 3 * x);
            // Where the layer pixel equals the key, the compare sets all 32 bits of the lane and
            // blendv keeps the old composite word. Everywhere else the layer pixel replaces it.
            _mm256_storeu_si256(slot, _mm256_blendv_epi8(l, o, _mm256_cmpeq_epi32(l, key)));
        }
    } else {
        const __m256 k = _mm256_set1_ps(pass.k);
        for (; x + 8 <= pixels; x += 8) {
            __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
            const __m256i o = _mm256_loadu_si256(slot);
            const __m256i l = loadWide(layer + 3 * x);
            __m256i result = _mm256_setzero_si256();
            for (int shift = 0; shift <= 16; shift += 8) {
                const __m256i oc = channel(o, shift);
                const __m256i d = _mm256_sub_epi32(channel(l, shift), oc);
                // For each channel, change = trunc(float(l - o) * k), rounded toward zero and then
                // added to o as an integer. For example, o = 100, l = 200 and k = 0.5 give a
                // change of 50 and a result of 150.
                const __m256i change = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_cvtepi32_ps(d), k));
                result = _mm256_or_si256(result, _mm256_slli_epi32(_mm256_add_epi32(oc, change), shift));
            }
            _mm256_storeu_si256(slot, _mm256_blendv_epi8(result, o, _mm256_cmpeq_epi32(l, key)));
        }
    }
    // The last few pixels go through the packed kernel.
    for (; x < pixels; ++x) {
        uint8_t o[3];
        narrow(composite[x], o);
        // The packed kernel tests the key through hasKey and key[] and blends through the deltas
        // table. Those LayerPass fields must describe the same layer as keyWord and k.
        blendRowScalar(o, layer + 3 * x, 1, pass);
        composite[x] = widen(o);
    }
}

PIXMARA_AVX2 void alphaRowAvx2(uint32_t* composite, const uint8_t* alpha, int pixels, const AlphaPass& pass) {
    const __m256 scale = _mm256_set1_ps(kAlphaScale);
    __m256i base[3];
    __m256 baseF[3];
    for (int c = 0; c < 3; ++c) {
        base[c] = _mm256_set1_epi32(pass.base[c]);
        baseF[c] = _mm256_set1_ps(float(pass.base[c]));
    }
    int x = 0;
    for (; x + 8 <= pixels; x += 8) {
        __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
        const __m256i o = _mm256_loadu_si256(slot);
        const __m128i a8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + x));
        // Each alpha value is first scaled by kAlphaScale and then multiplied by the channel's
        // distance from the base. Float multiplication is not associative, so reordering these
        // steps can change the truncated result.
        const __m256 scaled = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(a8)), scale);
        __m256i result = _mm256_setzero_si256();
        for (int c = 0; c < 3; ++c) {
            const __m256i d = _mm256_sub_epi32(channel(o, 8 * c), base[c]);
            const __m256 spread = _mm256_mul_ps(scaled, _mm256_cvtepi32_ps(d));
            // value = trunc(base + scaled * (o - base)). An alpha of 0 gives exactly the base
            // colour.
            const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(baseF[c], spread));
            result = _mm256_or_si256(result, _mm256_slli_epi32(value, 8 * c));
        }
        // Unlike the packed kernel, this loop does not skip alpha 255; the note there says that
        // case truncates back to the old value anyway.
        _mm256_storeu_si256(slot, result);
    }
    for (; x < pixels; ++x) {
        uint8_t o[3];
        narrow(composite[x], o);
        alphaRowScalar(o, alpha + x, 1, pass);
        composite[x] = widen(o);
    }
}

#else  // no AVX2 kernels on this processor family; never called

// Empty bodies keep these names linked on other targets, where vectorKernelsActive is false.
void widenRowAvx2(const uint8_t*, uint32_t*, int) {}
void narrowRowAvx2(const uint32_t*, uint8_t*, int) {}
void blendRowAvx2(uint32_t*, const uint8_t*, int, const LayerPass&) {}
void alphaRowAvx2(uint32_t*, const uint8_t*, int, const AlphaPass&) {}

#endif

}  // namespace pixmara::compositing
