#include "layers/Compositing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "layers/BlendArithmetic.h"
#include "layers/CompositingKernels.h"

namespace pixmara {

namespace {

using compositing::AlphaPass;

// Pixels per band of widened rows (256 KB), sized to stay in the L2 cache.
constexpr int kBandPixels = 64 * 1024;
using compositing::LayerPass;

struct UpperLayer {
    const COXDIB* image;
    int width, height;  // the part that overlaps the composite
    LayerPass pass;
};

bool usableLayerImage(const COXDIB& image) { return !image.IsEmpty() && image.GetBitCount() == 24; }

// A transparentIndex outside the colour table (files may hold -1) means
// the layer has no transparent colour; as the bottom layer it leaves the
// base colour white.
bool inTable(int index) { return index >= 0 && index <= 255; }
uint32_t tableColour(const CAnimDoc& doc, int index) {
    return inTable(index) ? doc.trueColourTable[size_t(index)] : makeColour(255, 255, 255);
}

// A document colour (red in the low byte) as blue, green, red bytes.
void colourBytes(uint32_t colour, uint8_t out[3]) {
    out[0] = colourBlue(colour);
    out[1] = colourGreen(colour);
    out[2] = colourRed(colour);
}

// No visible layer but a shown alpha channel: the alpha values as greys
// (where the alpha channel and the output overlap; an output that is not a
// true-colour image is made one of the alpha channel's size). With a part,
// only its pixels are written and the output must already be true colour.
bool writeAlphaGreys(const COXDIB& alpha, COXDIB& output, const CompositeRect* part) {
    if (output.GetBitCount() != 24) {
        if (part || !output.Create(24, alpha.Width(), alpha.Height())) return false;
    }
    int x0 = 0, y0 = 0;
    int x1 = std::min(alpha.Width(), output.Width());
    int y1 = std::min(alpha.Height(), output.Height());
    if (part) {
        x0 = std::max(x0, part->left), y0 = std::max(y0, part->top);
        x1 = std::min(x1, part->right), y1 = std::min(y1, part->bottom);
    }
    for (int y = y0; y < y1; ++y) {
        const uint8_t* a = alpha.Row(y);
        uint8_t* o = output.Row(y) + size_t(x0) * 3;
        for (int x = x0; x < x1; ++x, o += 3) o[0] = o[1] = o[2] = a[x];
    }
    return true;
}

// Composes the rows and columns of part (the whole picture when null).
// False when a part was asked for but output does not have the compiled
// image's shape.
bool compose(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha,
             const CompositeRect* part) {
    const COXDIB* alpha = nullptr;
    if (applyAlpha && frame.hasAlpha && frame.alphaShown && frame.alpha && !frame.alpha->IsEmpty() &&
        frame.alpha->GetBitCount() == 8)
        alpha = frame.alpha.get();

    const Layer* bottom = nullptr;
    std::vector<UpperLayer> upper;
    for (const Layer& layer : frame.layers) {
        if (!layer.visible || !usableLayerImage(layer.image)) continue;
        if (!bottom) {
            bottom = &layer;
            continue;
        }
        const int opacity = clampOpacity(layer.opacity);
        if (opacity == 0) continue;  // trunc((l - o) * 0) is 0 everywhere
        UpperLayer u{&layer.image, std::min(layer.image.Width(), bottom->image.Width()),
                     std::min(layer.image.Height(), bottom->image.Height()), {}};
        u.pass.opacity = opacity;
        u.pass.k = opacityFactor(opacity);
        u.pass.deltas = OpacityTables::instance().deltas(opacity);
        u.pass.multiplier = OpacityTables::instance().multiplier(opacity);
        u.pass.hasKey = inTable(layer.transparentIndex);
        colourBytes(tableColour(doc, layer.transparentIndex), u.pass.key);
        u.pass.keyWord = u.pass.hasKey ? uint32_t(u.pass.key[0]) | (uint32_t(u.pass.key[1]) << 8) |
                                             (uint32_t(u.pass.key[2]) << 16)
                                       : 0xFF000000u;
        upper.push_back(u);
    }

    if (!bottom) {
        if (alpha) return writeAlphaGreys(*alpha, output, part);
        return true;  // nothing visible and no alpha step: the last compiled image stays
    }

    const COXDIB& base = bottom->image;
    const int width = base.Width(), height = base.Height();
    if (output.GetBitCount() != 24 || output.Width() != width || output.Height() != height) {
        if (part) return false;
        output.CopyFrom(base);
    }
    output.flags = base.flags;

    // The columns x0..x1 and rows y0..y1 composed (right and bottom exclusive).
    int x0 = 0, y0 = 0, x1 = width, y1 = height;
    if (part) {
        x0 = std::max(0, part->left), y0 = std::max(0, part->top);
        x1 = std::min(width, part->right), y1 = std::min(height, part->bottom);
        if (x0 >= x1 || y0 >= y1) return true;
    }
    const int columns = x1 - x0;
    const size_t offset = size_t(x0) * 3;
    // Pixels of a row from x0 that a narrower image has (0 when none).
    auto span = [&](int imageWidth) { return std::max(0, std::min(imageWidth, x1) - x0); };

    AlphaPass alphaPass;
    colourBytes(tableColour(doc, bottom->transparentIndex), alphaPass.base);
    const int alphaWidth = alpha ? std::min(alpha->Width(), width) : 0;
    const int alphaHeight = alpha ? std::min(alpha->Height(), height) : 0;
    const int alphaColumns = span(alphaWidth);

    const compositing::KernelSet kernels = compositing::activeKernels();
    const bool vector = kernels != compositing::KernelSet::Portable;
    const bool wideKernels = kernels == compositing::KernelSet::Avx512;
    const auto widenRow = wideKernels ? compositing::widenRowAvx512 : compositing::widenRowAvx2;
    const auto narrowRow = wideKernels ? compositing::narrowRowAvx512 : compositing::narrowRowAvx2;
    const auto blendRow = wideKernels ? compositing::blendRowAvx512 : compositing::blendRowAvx2;
    const auto alphaRow = wideKernels ? compositing::alphaRowAvx512 : compositing::alphaRowAvx2;
    const size_t rowBytes = size_t(columns) * 3;
    if (!vector) {
        // Rows are stored bottom-up: going from the last row up reads and
        // writes memory in ascending order.
        for (int y = y1 - 1; y >= y0; --y) {
            uint8_t* out = output.Row(y) + offset;
            if (&output != &base) std::memcpy(out, base.Row(y) + offset, rowBytes);
            for (const UpperLayer& u : upper)
                if (y < u.height && span(u.width) > 0)
                    compositing::blendRowScalar(out, u.image->Row(y) + offset, span(u.width), u.pass);
            if (y < alphaHeight && alphaColumns > 0)
                compositing::alphaRowScalar(out, alpha->Row(y) + x0, alphaColumns, alphaPass);
        }
        return true;
    }
    // Bands of rows: the widened band stays in the cache while every layer
    // streams its rows of the band through it in order.
    const int bandRows = std::max(1, int(kBandPixels / std::max(columns, 1)));
    std::vector<uint32_t> band(size_t(columns) * size_t(std::min(bandRows, y1 - y0)));
    for (int b0 = y0; b0 < y1; b0 += bandRows) {
        const int b1 = std::min(y1, b0 + bandRows);
        auto wideRow = [&](int y) { return band.data() + size_t(y - b0) * size_t(columns); };
        // Rows are stored bottom-up: walking a band from its last row up
        // reads and writes memory in ascending order.
        for (int y = b1 - 1; y >= b0; --y) widenRow(base.Row(y) + offset, wideRow(y), columns);
        for (const UpperLayer& u : upper) {
            const int n = span(u.width);
            if (n <= 0) continue;
            for (int y = std::min(b1, u.height) - 1; y >= b0; --y) blendRow(wideRow(y), u.image->Row(y) + offset, n, u.pass);
        }
        if (alphaColumns > 0)
            for (int y = std::min(b1, alphaHeight) - 1; y >= b0; --y)
                alphaRow(wideRow(y), alpha->Row(y) + x0, alphaColumns, alphaPass);
        for (int y = b1 - 1; y >= b0; --y) narrowRow(wideRow(y), output.Row(y) + offset, columns);
    }
    return true;
}

bool outputIsAnInput(const AnimFrame& frame, const COXDIB& output) {
    if (frame.alpha && frame.alpha.get() == &output) return true;
    for (const Layer& layer : frame.layers)
        if (&layer.image == &output) return true;
    return false;
}

}  // namespace

void BuildCompiledImage(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha) {
    if (outputIsAnInput(frame, output)) {
        // Compose into a scratch image so no input changes while it is read.
        COXDIB scratch(output);
        compose(doc, frame, scratch, applyAlpha, nullptr);
        output = std::move(scratch);
        return;
    }
    compose(doc, frame, output, applyAlpha, nullptr);
}

bool BuildCompiledImagePart(const CAnimDoc& doc, const AnimFrame& frame, COXDIB& output, bool applyAlpha,
                            const CompositeRect& part) {
    if (outputIsAnInput(frame, output)) return false;
    return compose(doc, frame, output, applyAlpha, &part);
}

}  // namespace pixmara
