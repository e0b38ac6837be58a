/*
 * Row kernels on packed blue-green-red bytes. The blend skips pixels in the transparent colour and
 * reads its change from the opacity delta table; the alpha pass goes through alphaChannel. The
 * vector kernels send their leftover pixels here one at a time.
 */
#include <cstring>

#include "layers/BlendArithmetic.h"
#include "layers/CompositingKernels.h"

namespace pixmara::compositing {

void blendRowScalar(uint8_t* o, const uint8_t* l, int pixels, const LayerPass& pass) {
    const uint8_t kb = pass.key[0], kg = pass.key[1], kr = pass.key[2];
    const bool keyed = pass.hasKey;
    if (pass.opacity >= 100) {
        for (int x = 0; x < pixels; ++x, o += 3, l += 3) {
            if (keyed && l[0] == kb && l[1] == kg && l[2] == kr) continue;
            o[0] = l[0];
            o[1] = l[1];
            o[2] = l[2];
        }
        return;
    }
    // l - o spans -255..255, so the table is read from its middle. For example, o = 10 and l = 200
    // reads deltas[445].
    const int16_t* delta = pass.deltas + 255;
    for (int x = 0; x < pixels; ++x, o += 3, l += 3) {
        if (keyed && l[0] == kb && l[1] == kg && l[2] == kr) continue;
        o[0] = uint8_t(o[0] + delta[l[0] - o[0]]);
        o[1] = uint8_t(o[1] + delta[l[1] - o[1]]);
        o[2] = uint8_t(o[2] + delta[l[2] - o[2]]);
    }
}

void alphaRowScalar(uint8_t* o, const uint8_t* a, int pixels, const AlphaPass& pass) {
    for (int x = 0; x < pixels; ++x, o += 3) {
        const int alpha = a[x];
        if (alpha == 255) continue;  // (o - b) * 1.0000001 truncates back to o
        for (int c = 0; c < 3; ++c) o[c] = uint8_t(alphaChannel(o[c], alpha, pass.base[c]));
    }
}

}  // namespace pixmara::compositing
