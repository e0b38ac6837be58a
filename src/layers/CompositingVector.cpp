// Vector row kernels (AVX2 and AVX-512). Each function is compiled for its
// instruction set only and is called only after the processor has been
// checked. The arithmetic is the same
// sequence of single-precision operations as BlendArithmetic.h (convert,
// multiply, add, truncate), so the results are identical.

#include <algorithm>
#include <cstring>

#include "layers/BlendArithmetic.h"
#include "layers/CompositingKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined only on x86 targets. Elsewhere processorKernels reports Portable and the empty stubs at
// the end are compiled instead.
#define PIXMARA_HAVE_AVX2_KERNELS 1
#endif

namespace pixmara::compositing {

namespace {
KernelSet processorKernels() {
#if defined(PIXMARA_HAVE_AVX2_KERNELS)
    // Computed once, on the first call. The AVX-512 set needs both the foundation and the
    // byte-word extensions, because the kernels below use 16-bit multiplies, packs and masks over
    // 512 bits. Failing that, AVX2 is used if present, otherwise Portable.
    static const KernelSet best = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                                      ? KernelSet::Avx512
                                  : __builtin_cpu_supports("avx2") ? KernelSet::Avx2
                                                                   : KernelSet::Portable;
    return best;
#else
    return KernelSet::Portable;
#endif
}

// Widened pixel word: blue in bits 0-7, green 8-15, red 16-23.
inline uint32_t widen(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16); }
// Drops bits 24-31 of the word when it writes the three bytes back.
inline void narrow(uint32_t w, uint8_t* p) {
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
}
}  // namespace

// The processor's best set; activeKernels may choose a lower one when a limit is set or a timing
// favours it.
KernelSet availableKernels() { return processorKernels(); }

#if defined(PIXMARA_HAVE_AVX2_KERNELS)

// Enables AVX2 per function, so the file builds for the baseline and the processor check can run
// first.
#define PIXMARA_AVX2 __attribute__((target("avx2")))

namespace {

// Eight packed pixels (24 bytes at p) as eight widened words. The two
// 16-byte loads cover bytes 0-15 and 8-23, so nothing past the eighth
// pixel is read.
PIXMARA_AVX2 inline __m256i loadWide(const uint8_t* p) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Starting at byte 8 lets the in-half byte shuffle reach pixels 4-7 (bytes 12-23) from the
    // upper half.
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    // Bits 24-31 of each word come from -1 indices and are zero.
    return _mm256_shuffle_epi8(both, spread);
}

PIXMARA_AVX2 inline void storeNarrow(__m256i wide, uint8_t* p) {
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i packed = _mm256_shuffle_epi8(wide, pack);
    const __m128i lo = _mm256_castsi256_si128(packed);
    const __m128i hi = _mm256_extracti128_si256(packed, 1);
    // Exact stores of 8 + 4 bytes per half cover bytes 0-23 and nothing beyond.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), lo);
    const uint32_t loTail = uint32_t(_mm_extract_epi32(lo, 2));
    std::memcpy(p + 8, &loTail, 4);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12), hi);
    const uint32_t hiTail = uint32_t(_mm_extract_epi32(hi, 2));
    std::memcpy(p + 20, &hiTail, 4);
}

PIXMARA_AVX2 inline __m256i channel(__m256i wide, int shift) {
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
    // Widened pixels have zero top bytes, so a keyWord with bits 24-31 set, as for a layer without
    // a key, never compares equal.
    const __m256i key = _mm256_set1_epi32(int(pass.keyWord));
    int x = 0;
    if (pass.opacity >= 100) {
        for (; x + 8 <= pixels; x += 8) {
            __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
            const __m256i o = _mm256_loadu_si256(slot);
            const __m256i l = loadWide(layer + 3 * x);
            // Lanes equal to the key keep the composite word; all others take the layer pixel.
            _mm256_storeu_si256(slot, _mm256_blendv_epi8(l, o, _mm256_cmpeq_epi32(l, key)));
        }
    } else if (pass.multiplier >= 0) {
        // Sixteen-bit lanes: o + sign(d) * ((|d| * m) >> 16), d = l - o.
        const __m256i m = _mm256_set1_epi16(int16_t(uint16_t(pass.multiplier)));
        const __m256i zero = _mm256_setzero_si256();
        for (; x + 8 <= pixels; x += 8) {
            __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
            const __m256i o = _mm256_loadu_si256(slot);
            const __m256i l = loadWide(layer + 3 * x);
            // Unpacking against zero within each 128-bit half turns bytes 0-7 (pixels 0-1) and
            // bytes 8-15 (pixels 2-3) into 16-bit lanes. The zero top bytes come along too, and
            // their difference is 0 and stays 0.
            const __m256i oLo = _mm256_unpacklo_epi8(o, zero), oHi = _mm256_unpackhi_epi8(o, zero);
            const __m256i dLo = _mm256_sub_epi16(_mm256_unpacklo_epi8(l, zero), oLo);
            const __m256i dHi = _mm256_sub_epi16(_mm256_unpackhi_epi8(l, zero), oHi);
            // abs followed by the high half of the unsigned product gives (|d| * m) >> 16, and
            // sign restores d's sign, giving 0 where d is 0. For example, d = -100 with m = 32768
            // gives -50.
            const __m256i qLo = _mm256_sign_epi16(_mm256_mulhi_epu16(_mm256_abs_epi16(dLo), m), dLo);
            const __m256i qHi = _mm256_sign_epi16(_mm256_mulhi_epu16(_mm256_abs_epi16(dHi), m), dHi);
            // Adds each change to o and packs the 16-bit words back to bytes, clamping to 0..255.
            // Packing lo and hi within each half restores the original byte order.
            const __m256i result =
                _mm256_packus_epi16(_mm256_add_epi16(oLo, qLo), _mm256_add_epi16(oHi, qHi));
            _mm256_storeu_si256(slot, _mm256_blendv_epi8(result, o, _mm256_cmpeq_epi32(l, key)));
        }
    } else {
        // Float path, used when the multiplier is negative, as in the LayerPass default of -1. Per
        // channel, trunc(float(l - o) * k) is added to o.
        const __m256 k = _mm256_set1_ps(pass.k);
        for (; x + 8 <= pixels; x += 8) {
            __m256i* slot = reinterpret_cast<__m256i*>(composite + x);
            const __m256i o = _mm256_loadu_si256(slot);
            const __m256i l = loadWide(layer + 3 * x);
            __m256i result = _mm256_setzero_si256();
            for (int shift = 0; shift <= 16; shift += 8) {
                const __m256i oc = channel(o, shift);
                const __m256i d = _mm256_sub_epi32(channel(l, shift), oc);
                // For example, o = 100, l = 200 and k = 0.5 add 50, giving 150.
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
        // The packed kernel reads hasKey, key[] and deltas rather than keyWord, k and multiplier.
        // All of these fields must describe the same layer.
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
        // Alpha is multiplied by kAlphaScale first and only then by the channel difference. Float
        // multiplication is not associative, so reordering can change the truncated result.
        const __m256 scaled = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(a8)), scale);
        __m256i result = _mm256_setzero_si256();
        for (int c = 0; c < 3; ++c) {
            const __m256i d = _mm256_sub_epi32(channel(o, 8 * c), base[c]);
            const __m256 spread = _mm256_mul_ps(scaled, _mm256_cvtepi32_ps(d));
            // trunc(base + scaled * (o - base)). An alpha of 0 gives the base colour.
            const __m256i value = _mm256_cvttps_epi32(_mm256_add_ps(baseF[c], spread));
            result = _mm256_or_si256(result, _mm256_slli_epi32(value, 8 * c));
        }
        // Alpha 255 is not skipped here; the packed kernel's note says that case truncates back to
        // o anyway.
        _mm256_storeu_si256(slot, result);
    }
    for (; x < pixels; ++x) {
        uint8_t o[3];
        narrow(composite[x], o);
        alphaRowScalar(o, alpha + x, 1, pass);
        composite[x] = widen(o);
    }
}

// AVX-512 kernels: sixteen pixels per step, the same operations. AVX-512
// brings fused multiply-add, which the compiler may use for a multiply
// followed by an add; the explicitly rounded forms keep the two roundings.
#define PIXMARA_AVX512 __attribute__((target("avx512f,avx512bw")))
// Round-to-nearest is the default mode, so each rounded operation gives the same value as the
// plain one while staying a separate multiply and add.
#define PIXMARA_ROUNDED (_MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)

// GCC 12 warns inside its own AVX-512 headers (undefined start values).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace {

// Sixteen packed pixels (48 bytes at p) as sixteen widened words, built
// from two eight-pixel loads: masked byte loads and stores of 48 bytes are
// slow on some processors, and nothing past the sixteenth pixel is read.
PIXMARA_AVX512 inline __m512i loadWide16(const uint8_t* p) {
    // Pixels 0-7 fill the lower 256 bits, and pixels 8-15, read from byte 24, fill the upper.
    return _mm512_inserti64x4(_mm512_castsi256_si512(loadWide(p)), loadWide(p + 24), 1);
}

PIXMARA_AVX512 inline void storeNarrow16(__m512i wide, uint8_t* p) {
    // Two 24-byte writes cover bytes 0-47 exactly.
    storeNarrow(_mm512_castsi512_si256(wide), p);
    storeNarrow(_mm512_extracti64x4_epi64(wide, 1), p + 24);
}

// Writes result where the layer pixel is not the hole colour: a blend and
// a whole store rather than a masked store.
PIXMARA_AVX512 inline void storeWhereNotKey(uint32_t* composite, __m512i old, __m512i result, __m512i l, __m512i key) {
    // The not-equal mask picks result for lanes whose layer pixel differs from the key and old for
    // the rest. All 64 bytes are stored either way.
    _mm512_storeu_si512(composite, _mm512_mask_blend_epi32(_mm512_cmpneq_epi32_mask(l, key), old, result));
}

PIXMARA_AVX512 inline __m512i channel16(__m512i wide, unsigned shift) {
    // Returns one channel as a 0..255 value in each 32-bit lane.
    return _mm512_and_si512(_mm512_srli_epi32(wide, shift), _mm512_set1_epi32(0xFF));
}

}  // namespace

PIXMARA_AVX512 void widenRowAvx512(const uint8_t* packed, uint32_t* wide, int pixels) {
    int x = 0;
    // Sixteen pixels per step; any remaining pixels go one at a time.
    for (; x + 16 <= pixels; x += 16) _mm512_storeu_si512(wide + x, loadWide16(packed + 3 * x));
    for (; x < pixels; ++x) wide[x] = widen(packed + 3 * x);
}

PIXMARA_AVX512 void narrowRowAvx512(const uint32_t* wide, uint8_t* packed, int pixels) {
    int x = 0;
    for (; x + 16 <= pixels; x += 16) storeNarrow16(_mm512_loadu_si512(wide + x), packed + 3 * x);
    for (; x < pixels; ++x) narrow(wide[x], packed + 3 * x);
}

PIXMARA_AVX512 void blendRowAvx512(uint32_t* composite, const uint8_t* layer, int pixels, const LayerPass& pass) {
    const __m512i key = _mm512_set1_epi32(int(pass.keyWord));
    int x = 0;
    if (pass.opacity >= 100) {
        for (; x + 16 <= pixels; x += 16) {
            const __m512i l = loadWide16(layer + 3 * x);
            // At full opacity the layer pixel itself is the result, and the old word is kept only
            // where the layer shows its key.
            storeWhereNotKey(composite + x, _mm512_loadu_si512(composite + x), l, l, key);
        }
    } else if (pass.multiplier >= 0) {
        // Sixteen-bit lanes: o + sign(d) * ((|d| * m) >> 16), d = l - o.
        const __m512i m = _mm512_set1_epi16(int16_t(uint16_t(pass.multiplier)));
        const __m512i zero = _mm512_setzero_si512();
        for (; x + 16 <= pixels; x += 16) {
            const __m512i o = _mm512_loadu_si512(composite + x);
            const __m512i l = loadWide16(layer + 3 * x);
            // Uses the same 16-bit lane layout as the AVX2 kernel, applied within each of the four
            // 128-bit quarters.
            const __m512i oLo = _mm512_unpacklo_epi8(o, zero), oHi = _mm512_unpackhi_epi8(o, zero);
            const __m512i dLo = _mm512_sub_epi16(_mm512_unpacklo_epi8(l, zero), oLo);
            const __m512i dHi = _mm512_sub_epi16(_mm512_unpackhi_epi8(l, zero), oHi);
            __m512i qLo = _mm512_mulhi_epu16(_mm512_abs_epi16(dLo), m);
            __m512i qHi = _mm512_mulhi_epu16(_mm512_abs_epi16(dHi), m);
            // The sign is restored through a mask: lanes whose d has its top bit set, the negative
            // ones, take 0 - q, and the rest keep q.
            qLo = _mm512_mask_sub_epi16(qLo, _mm512_movepi16_mask(dLo), zero, qLo);
            qHi = _mm512_mask_sub_epi16(qHi, _mm512_movepi16_mask(dHi), zero, qHi);
            // packus clamps each sum to 0..255 and restores the byte order within each quarter.
            const __m512i result = _mm512_packus_epi16(_mm512_add_epi16(oLo, qLo), _mm512_add_epi16(oHi, qHi));
            storeWhereNotKey(composite + x, o, result, l, key);
        }
    } else {
        // Float path as in AVX2. It is a single multiply followed by truncation, with the add done
        // on integers, so there is nothing to fuse and no rounded form is needed.
        const __m512 k = _mm512_set1_ps(pass.k);
        for (; x + 16 <= pixels; x += 16) {
            const __m512i o = _mm512_loadu_si512(composite + x);
            const __m512i l = loadWide16(layer + 3 * x);
            __m512i result = _mm512_setzero_si512();
            for (unsigned shift = 0; shift <= 16; shift += 8) {
                const __m512i oc = channel16(o, shift);
                const __m512i d = _mm512_sub_epi32(channel16(l, shift), oc);
                const __m512i change = _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_cvtepi32_ps(d), k));
                result = _mm512_or_si512(result, _mm512_slli_epi32(_mm512_add_epi32(oc, change), shift));
            }
            storeWhereNotKey(composite + x, o, result, l, key);
        }
    }
    for (; x < pixels; ++x) {
        uint8_t o[3];
        narrow(composite[x], o);
        // Leftover pixels, fewer than sixteen, go through the packed kernel one at a time.
        blendRowScalar(o, layer + 3 * x, 1, pass);
        composite[x] = widen(o);
    }
}

PIXMARA_AVX512 void alphaRowAvx512(uint32_t* composite, const uint8_t* alpha, int pixels, const AlphaPass& pass) {
    const __m512 scale = _mm512_set1_ps(kAlphaScale);
    __m512i base[3];
    __m512 baseF[3];
    for (int c = 0; c < 3; ++c) {
        base[c] = _mm512_set1_epi32(pass.base[c]);
        baseF[c] = _mm512_set1_ps(float(pass.base[c]));
    }
    int x = 0;
    for (; x + 16 <= pixels; x += 16) {
        const __m512i o = _mm512_loadu_si512(composite + x);
        // Exactly sixteen alpha bytes, one per pixel, are widened to sixteen 32-bit lanes.
        const __m128i a8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + x));
        // Same order as the AVX2 kernel: alpha times kAlphaScale, then times the channel
        // difference, then plus the base, with each step rounded on its own.
        const __m512 scaled = _mm512_mul_round_ps(_mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(a8)), scale, PIXMARA_ROUNDED);
        __m512i result = _mm512_setzero_si512();
        for (unsigned c = 0; c < 3; ++c) {
            const __m512i d = _mm512_sub_epi32(channel16(o, 8 * c), base[c]);
            const __m512 spread = _mm512_mul_round_ps(scaled, _mm512_cvtepi32_ps(d), PIXMARA_ROUNDED);
            const __m512i value = _mm512_cvttps_epi32(_mm512_add_round_ps(baseF[c], spread, PIXMARA_ROUNDED));
            result = _mm512_or_si512(result, _mm512_slli_epi32(value, 8 * c));
        }
        _mm512_storeu_si512(composite + x, result);
    }
    for (; x < pixels; ++x) {
        uint8_t o[3];
        narrow(composite[x], o);
        alphaRowScalar(o, alpha + x, 1, pass);
        composite[x] = widen(o);
    }
}

#pragma GCC diagnostic pop

#else  // no vector kernels on this processor family; never called

// Empty stubs for non-x86 targets, where availableKernels returns Portable.
void widenRowAvx2(const uint8_t*, uint32_t*, int) {}
void narrowRowAvx2(const uint32_t*, uint8_t*, int) {}
void blendRowAvx2(uint32_t*, const uint8_t*, int, const LayerPass&) {}
void alphaRowAvx2(uint32_t*, const uint8_t*, int, const AlphaPass&) {}
void widenRowAvx512(const uint8_t*, uint32_t*, int) {}
void narrowRowAvx512(const uint32_t*, uint8_t*, int) {}
void blendRowAvx512(uint32_t*, const uint8_t*, int, const LayerPass&) {}
void alphaRowAvx512(uint32_t*, const uint8_t*, int, const AlphaPass&) {}

#endif

}  // namespace pixmara::compositing
