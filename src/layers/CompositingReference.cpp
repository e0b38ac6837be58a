/*
 * Builds the compiled image one pixel at a time with float arithmetic. The first visible,
 * non-empty 24-bit layer is copied into output, and each later such layer is blended over it in
 * layer order. The alpha channel, when applied, then moves each pixel between its value and a base
 * colour. Every pass covers only the area the two images share, and a layer's pixels in its
 * transparent colour are skipped.
 */
#include "layers/CompositingReference.h"

#include <algorithm>

#include "layers/BlendArithmetic.h"

namespace pixmara {

void buildCompiledImageReference(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha) {
    // A transparentIndex outside 0..255 means the layer has no transparent colour, and colour()
    // then returns white, 0xFFFFFF.
    const auto keyed = [](int index) { return index >= 0 && index <= 255; };
    const auto colour = [&](int index) { return keyed(index) ? doc.trueColourTable[size_t(index)] : 0xFFFFFFu; };
    bool first = true;
    uint32_t base = 0xFFFFFF;
    for (const Layer& layer : frame.layers) {
        if (!layer.visible || layer.image.IsEmpty() || layer.image.GetBitCount() != 24) continue;
        if (first) {
            // The first layer is copied whole, its transparent pixels included. Its transparent
            // colour, or white, becomes the base colour of the alpha pass.
            output.CopyFrom(layer.image);
            base = colour(layer.transparentIndex);
            first = false;
            continue;
        }
        const uint32_t t = colour(layer.transparentIndex);
        const int opacity = clampOpacity(layer.opacity);
        const float k = opacityFactor(opacity);
        const int w = std::min(layer.image.Width(), output.Width());
        const int h = std::min(layer.image.Height(), output.Height());
        for (int y = 0; y < h; ++y) {
            uint8_t* o = output.Row(y);
            const uint8_t* l = layer.image.Row(y);
            for (int x = 0; x < w; ++x, o += 3, l += 3) {
                if (keyed(layer.transparentIndex) && l[2] == colourRed(t) && l[1] == colourGreen(t) &&
                    l[0] == colourBlue(t))
                    continue;
                for (int c = 0; c < 3; ++c) o[c] = opacity == 100 ? l[c] : uint8_t(blendChannel(o[c], l[c], k));
            }
        }
    }
    const COXDIB* alpha = frame.alpha.get();
    if (!applyAlpha || !frame.hasAlpha || !frame.alphaShown || !alpha || alpha->IsEmpty() ||
        alpha->GetBitCount() != 8)
        return;
    // With no layer composed, output is recreated at the alpha's size unless it is already 24-bit.
    // The loop below then sets all three channels of each covered pixel to the alpha value, which
    // gives a grey image.
    if (first && output.GetBitCount() != 24) output.Create(24, alpha->Width(), alpha->Height());
    const int b[3] = {colourBlue(base), colourGreen(base), colourRed(base)};
    const int w = std::min(alpha->Width(), output.Width());
    const int h = std::min(alpha->Height(), output.Height());
    for (int y = 0; y < h; ++y) {
        uint8_t* o = output.Row(y);
        const uint8_t* a = alpha->Row(y);
        for (int x = 0; x < w; ++x, o += 3) {
            for (int c = 0; c < 3; ++c) o[c] = first ? a[x] : uint8_t(alphaChannel(o[c], a[x], b[c]));
        }
    }
}

}  // namespace pixmara
